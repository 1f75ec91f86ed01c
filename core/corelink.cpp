// The link layer's common interface, the serial kind and the printable
// escaping.
#include "corelink.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "linkparts.h"
#include "platform.h"

// Opens, polls, reads, writes and closes a link by branching on its type, and does the serial work
// itself. Modem data runs through the same serial functions, on the serial record inside the modem
// link, while the two network kinds go to their own functions. Incoming serial bytes are first
// drained from the port into this one buffer, which serial and modem links share, and reads then
// take them from its front. A link has to be opened before data moves, and its inUse flag guards
// against a second open. The escaping pair at the end touches none of this state and works only on
// the caller's buffers.
uint8_t gSerialReadBuffer[kSerialReadBufferSize];
// Valid bytes at the front of gSerialReadBuffer, from 0 to kSerialReadBufferSize. Opening a serial
// port sets it back to 0.
int32_t gSerialReadBufferAmtCollected = 0;
int32_t gCoreLinkLastError = 0;
const char* const gLink_PCSerialPorts[4] = {"COM1", "COM2", "COM3", "COM4"};

namespace {

// Indexed by the link's baud field. Each piece in these four tables ends in a space, so joining
// one from each gives a mode string LinkBuildCommDCB can split: indexes 3, 0, 1, 0 give "baud=9600
// parity=N data=8 stop=1 ".
const char* const kBaudParts[9] = {"baud=300 ",   "baud=1200 ",  "baud=2400 ",
                                   "baud=9600 ",  "baud=14400 ", "baud=19200 ",
                                   "baud=28800 ", "baud=38400 ", "baud=57600 "};
const char* const kParityParts[3] = {"parity=N ", "parity=E ", "parity=O "};
const char* const kDataParts[2] = {"data=7 ", "data=8 "};
const char* const kStopParts[3] = {"stop=1 ", "stop=15 ", "stop=2 "};

bool IsNetKind(int32_t type) { return type == kLinkIPX || type == kLinkTCP; }

}  // namespace

uint32_t LinkAquireTime() { return gPlatform.clock ? gPlatform.clock->Milliseconds() : 0; }

// ---- Serial.

int32_t LinkSerialModeString(const LinkType_Serial* serial, char* mode, size_t size) {
    // The fields index the tables directly, so each is range-checked first. The first bad one
    // decides the error, and mode is then left unwritten.
    if (serial->port < 0 || serial->port > 3) return kLinkBadPort;
    if (serial->baud < 0 || serial->baud > 8) return kLinkBadBaud;
    if (serial->parity < 0 || serial->parity > 2) return kLinkBadParity;
    if (serial->dataBits < 0 || serial->dataBits > 1) return kLinkBadDataBits;
    if (serial->stopBits < 0 || serial->stopBits > 2) return kLinkBadStopBits;
    // The longest result is 35 characters, as in "baud=14400 parity=N data=8 stop=15 ", so the 64
    // bytes of sLinkSerialOpen are enough.
    std::snprintf(mode, size, "%s%s%s%s", kBaudParts[serial->baud], kParityParts[serial->parity],
                  kDataParts[serial->dataBits], kStopParts[serial->stopBits]);
    return kLinkOk;
}

// Splits the string at spaces into key=value words, in any order. A key that is absent leaves its
// dcb field as the caller set it, and a repeated key takes the last value. On failure the words
// before the bad one have already been stored.
bool LinkBuildCommDCB(const char* mode, PlSerialSettings* dcb) {
    const char* p = mode;
    for (;;) {
        while (*p == ' ') ++p;
        if (!*p) return true;
        const char* end = p;
        while (*end && *end != ' ') ++end;
        // The search stops at the end of this word, so a word without its own '=' cannot borrow
        // one from the next. An empty value such as "baud=" is refused too.
        const char* eq = static_cast<const char*>(std::memchr(p, '=', static_cast<size_t>(end - p)));
        if (!eq || eq + 1 == end) return false;
        size_t keyLen = static_cast<size_t>(eq - p);
        char value[16];
        size_t valueLen = static_cast<size_t>(end - eq - 1);
        if (valueLen >= sizeof value) return false;
        std::memcpy(value, eq + 1, valueLen);
        value[valueLen] = '\0';
        auto key = [&](const char* k) {
            // Lengths are compared first, so neither "bau" nor "bauds" passes for "baud".
            return std::strlen(k) == keyLen && std::memcmp(p, k, keyLen) == 0;
        };
        auto number = [&](long lo, long hi, long* out) {
            char* stop = nullptr;
            long v = std::strtol(value, &stop, 10);
            // strtol would accept leading blanks and a sign, so the first character must be a
            // digit; *stop refuses trailing text such as "96x". A number too big for long comes
            // back as the largest long and fails the upper bound.
            if (*stop || value[0] < '0' || value[0] > '9' || v < lo || v > hi) return false;
            *out = v;
            return true;
        };
        long v = 0;
        if (key("baud")) {
            if (!number(110, 4000000, &v)) return false;
            dcb->baud = static_cast<int32_t>(v);
        } else if (key("parity")) {
            char c = value[0];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (valueLen != 1 || (c != 'N' && c != 'E' && c != 'O')) return false;
            dcb->parity = c;
        } else if (key("data")) {
            if (!number(5, 8, &v)) return false;
            dcb->dataBits = static_cast<int>(v);
        } else if (key("stop")) {
            // One and a half is written "15" in the link's mode strings.
            if (std::strcmp(value, "1") == 0)
                dcb->stopBits = 10;
            else if (std::strcmp(value, "15") == 0 || std::strcmp(value, "1.5") == 0)
                dcb->stopBits = 15;
            else if (std::strcmp(value, "2") == 0)
                dcb->stopBits = 20;
            else
                return false;
        } else {
            return false;
        }
        p = end;
    }
}

int32_t sLinkSerialOpen(CoreLink* link, LinkType_Serial* serial) {
    // Bytes left from an earlier connection are dropped here, even if the settings are then
    // refused.
    gSerialReadBufferAmtCollected = 0;
    char mode[64];
    int32_t result = LinkSerialModeString(serial, mode, sizeof mode);
    if (result != kLinkOk) return result;
    PlSerial* s = gPlatform.serial;
    serial->comPort = s ? s->Open(gLink_PCSerialPorts[serial->port]) : -1;
    if (serial->comPort < 0) return kLinkOpenFailed;
    // Open from here on, even when the set-up fails: the caller closes it.
    link->inUse = 1;
    // The queues of the device itself serve as the port's queues; reads
    // return at once and writes are bounded by the platform.
    PlSerialSettings dcb = {9600, 'N', 8, 10};
    // The steps stop at the first failure, so DTR is raised only once the port has been emptied
    // and configured.
    if (!s->Purge(serial->comPort) || !LinkBuildCommDCB(mode, &dcb) ||
        !s->Configure(serial->comPort, dcb) || !s->SetDtr(serial->comPort, true))
        return kLinkSetupFailed;
    return kLinkOk;
}

int32_t sLinkSerialClose(LinkType_Serial* serial) {
    PlSerial* s = gPlatform.serial;
    // A port closed before is left alone.
    if (!s || !s->IsOpen(serial->comPort)) return kLinkOk;
    // All three steps run whatever the earlier ones report, so a failed DTR change does not keep
    // the port from being closed.
    bool dtr = s->SetDtr(serial->comPort, false);
    // Only what came in is thrown away: the last frame written is often an
    // answer the far side waits for, and emptying the output queue would
    // drop the bytes still on their way.
    bool purged = s->PurgeInput(serial->comPort);
    bool closed = s->Close(serial->comPort);
    return dtr && purged && closed ? kLinkOk : kLinkCloseFailed;
}

// Drains the port until it has nothing more or the buffer is full. Callers must have checked that
// the serial platform exists and the port is open. After a read error the bytes already collected
// remain.
int32_t sLinkSerialPrimeReadBuff(LinkType_Serial* serial) {
    PlSerial* s = gPlatform.serial;
    while (gSerialReadBufferAmtCollected < kSerialReadBufferSize) {
        int32_t n = s->Read(serial->comPort, gSerialReadBuffer + gSerialReadBufferAmtCollected,
                            kSerialReadBufferSize - gSerialReadBufferAmtCollected);
        if (n < 0) return kLinkReadFailed;
        if (n == 0) break;
        gSerialReadBufferAmtCollected += n;
    }
    return kLinkOk;
}

int32_t sLinkSerialAmtInReadBuff(LinkType_Serial* serial, int32_t* amount) {
    *amount = 0;
    if (!gPlatform.serial || !gPlatform.serial->IsOpen(serial->comPort)) return kLinkNotOpen;
    int32_t result = sLinkSerialPrimeReadBuff(serial);
    if (result != kLinkOk) return result;
    *amount = gSerialReadBufferAmtCollected;
    return kLinkOk;
}

// Gives the whole amount or nothing. With 10 bytes buffered and 12 asked for, the amount becomes
// 0, the 10 stay for a later call, and the result is still kLinkOk if draining succeeded, so
// callers must look at the amount. If enough bytes are buffered, they are delivered even when
// draining failed.
int32_t sLinkSerialReadData(LinkType_Serial* serial, uint8_t* data, int32_t* amountToRead) {
    if (!gPlatform.serial || !gPlatform.serial->IsOpen(serial->comPort)) {
        *amountToRead = 0;
        return kLinkNotOpen;
    }
    int32_t result = sLinkSerialPrimeReadBuff(serial);
    int32_t want = *amountToRead;
    if (want < 0 || gSerialReadBufferAmtCollected < want) {
        *amountToRead = 0;
        return result;
    }
    std::memcpy(data, gSerialReadBuffer, static_cast<size_t>(want));
    // Source and target may overlap, hence memmove: after reading 4 of 10 bytes, bytes 4 to 9 move
    // to 0 to 5.
    std::memmove(gSerialReadBuffer, gSerialReadBuffer + want,
                 static_cast<size_t>(gSerialReadBufferAmtCollected - want));
    gSerialReadBufferAmtCollected -= want;
    return kLinkOk;
}

int32_t sLinkSerialWriteData(LinkType_Serial* serial, const uint8_t* data, int32_t* amountToWrite) {
    int32_t want = *amountToWrite;
    if (want < 1) return kLinkOk;
    *amountToWrite = 0;
    if (!gPlatform.serial || !gPlatform.serial->IsOpen(serial->comPort)) return kLinkNotOpen;
    // Bytes go out singly so the event loop can run between them. On failure *amountToWrite holds
    // how many were sent.
    for (int32_t i = 0; i < want; ++i) {
        if (gPlatform.serial->Write(serial->comPort, data + i, 1) != 1) return kLinkWriteFailed;
        ++*amountToWrite;
        // The screen and the clocks keep running during a long write, which
        // goes on at once.
        DoEventLoopNoWait();
    }
    return kLinkOk;
}

// ---- The common interface.

int32_t LinkOpen(CoreLink* link) {
    // A serial link whose set-up failed also counts as in use, so it needs LinkClose before
    // another try.
    if (link->inUse) return kLinkAlreadyOpen;
    switch (link->type) {
        case kLinkSerial: return sLinkSerialOpen(link, &link->link.serial);
        case kLinkModem: return sLinkModemOpen(link);
        case kLinkIPX: return sLinkIPXOpen(link);
        case kLinkTCP: return sLinkTCPOpen(link);
        case kLinkRefused: return kLinkKindRefused;
        default: return kLinkKindUnknown;
    }
}

int32_t LinkCheckOpen(CoreLink* link) {
    if (!link->inUse) return kLinkNotOpen;
    switch (link->type) {
        // For these two kinds the flag alone decides; the port is not asked.
        case kLinkSerial:
        case kLinkModem: return kLinkOk;
        case kLinkIPX: return sLinkIPXCheckOpen(link);
        case kLinkTCP: return sLinkTCPCheckOpen(link);
        case kLinkRefused: return kLinkKindRefused;
        default: return kLinkKindUnknown;
    }
}

int32_t LinkClose(CoreLink* link) {
    int32_t result;
    switch (link->type) {
        case kLinkSerial: result = sLinkSerialClose(&link->link.serial); break;
        case kLinkModem:
            // The modem is closed whatever its hang-up reported.
            result = sLinkModemClose(link);
            link->inUse = 0;
            return result;
        case kLinkIPX: result = sLinkIPXClose(link); break;
        case kLinkTCP: result = sLinkTCPClose(link); break;
        case kLinkRefused: return kLinkKindRefused;
        default: return kLinkKindUnknown;
    }
    // A failed close leaves the link marked in use, so LinkOpen keeps refusing it until a later
    // LinkClose succeeds.
    if (result == kLinkOk) link->inUse = 0;
    return result;
}

int32_t LinkAmtInReadBuff(CoreLink* link, int32_t* amount) {
    if (link->type == kLinkSerial) return sLinkSerialAmtInReadBuff(&link->link.serial, amount);
    if (link->type == kLinkModem) return sLinkSerialAmtInReadBuff(&link->link.modem.serial, amount);
    if (IsNetKind(link->type)) return sLinkNetAmtInReadBuff(link, amount);
    *amount = 0;
    return link->type == kLinkRefused ? kLinkKindRefused : kLinkKindUnknown;
}

int32_t LinkReadData(CoreLink* link, uint8_t* data, int32_t* amountToRead) {
    if (link->type == kLinkSerial) return sLinkSerialReadData(&link->link.serial, data, amountToRead);
    if (link->type == kLinkModem)
        return sLinkSerialReadData(&link->link.modem.serial, data, amountToRead);
    if (IsNetKind(link->type)) return sLinkNetReadData(link, data, amountToRead);
    *amountToRead = 0;
    return link->type == kLinkRefused ? kLinkKindRefused : kLinkKindUnknown;
}

int32_t LinkWriteData(CoreLink* link, const uint8_t* data, int32_t* amountToWrite) {
    if (link->type == kLinkSerial) return sLinkSerialWriteData(&link->link.serial, data, amountToWrite);
    if (link->type == kLinkModem)
        return sLinkSerialWriteData(&link->link.modem.serial, data, amountToWrite);
    if (IsNetKind(link->type)) return sLinkNetWriteData(link, data, amountToWrite);
    *amountToWrite = 0;
    return link->type == kLinkRefused ? kLinkKindRefused : kLinkKindUnknown;
}

// Polls until the full amount is there, checking the buffer at least once even with a timeout of
// 0. On a timeout nothing is consumed and *amountToRead is unchanged.
int32_t LinkWaitData(CoreLink* link, uint8_t* data, int32_t* amountToRead, uint32_t timeout) {
    uint32_t start = LinkAquireTime();
    for (;;) {
        int32_t amount = 0;
        int32_t result = LinkAmtInReadBuff(link, &amount);
        if (result != kLinkOk) return result;
        if (amount >= *amountToRead) return LinkReadData(link, data, amountToRead);
        // The unsigned difference survives the clock's wrap: from 4294967290 to 4 counts as 10.
        if (LinkAquireTime() - start >= timeout) return kLinkWaitTimedOut;
    }
}

// ---- Printable escaping.

void SerialMunge(const uint8_t* in, int32_t count, uint8_t* out, int32_t* outCount) {
    // The output can be twice the input, so out needs room for 2 * count bytes and must not
    // overlap in.
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t b = in[i];
        if (b >= 36 && b <= 127) {
            out[n++] = b;
        } else if (b < 32) {
            // Byte 10 becomes '!' and '*' (42).
            out[n++] = '!';
            out[n++] = static_cast<uint8_t>(b + 32);
        } else if (b < 36) {
            // 32 to 35 are the four prefix characters themselves, so they are sent behind a space
            // to keep them from starting a pair.
            out[n++] = ' ';
            out[n++] = b;
        } else if (b <= 192) {
            out[n++] = '"';
            // The sum wraps at 256: 128 to 192 become 32 to 96.
            out[n++] = static_cast<uint8_t>(b + 160);
        } else {
            out[n++] = '#';
            // This wraps as well: 193 to 255 become 33 to 95.
            out[n++] = static_cast<uint8_t>(b + 96);
        }
    }
    *outCount = n;
}

void SerialDeMunge(const uint8_t* in, int32_t count, uint8_t* out, int32_t* outCount) {
    // n never passes the read position, because each output byte uses up one or two input bytes.
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t b = in[i];
        bool pair = b == ' ' || b == '!' || b == '"' || b == '#';
        if (!pair) {
            out[n++] = b;
            continue;
        }
        if (i + 1 >= count) break;  // a pair cut off at the end
        uint8_t x = in[++i];
        switch (b) {
            case ' ': out[n++] = x; break;
            case '!': out[n++] = static_cast<uint8_t>(x - 32); break;
            // Undoes the wrapped addition of 160: 32 gives 128 and 96 gives 192.
            case '"': out[n++] = static_cast<uint8_t>(x + 96); break;
            // The inverse of the encoder's byte plus 96.
            default: out[n++] = static_cast<uint8_t>(x - 96); break;
        }
    }
    *outCount = n;
}
