// Modem links: a serial link with a Hayes-style command dialogue in front,
// dialling out or answering, and a hang-up before the port closes.
#include <cstdio>
#include <cstring>

#include "corelink.h"
#include "linkparts.h"
#include "platform.h"

const char* const gLinkModemStrings[6] = {"AT", "ATDT", "+++", "ATH0\r\n", "ATS0=1", "ATS0=0\r\n"};
const char* const gLinkModemResponse[8] = {"OK",    "CONNECT",      "RING", "NO CARRIER",
                                           "ERROR", "NO DIAL TONE", "BUSY", "NO ANSWER"};

namespace {

constexpr uint32_t kReplyTime = 2000;  // every command's reply is collected this long
constexpr uint32_t kGuardTime = 1000;  // the silence around the escape, and each hang-up pause

LinkType_Serial* Serial(CoreLink* link) { return &link->link.modem.serial; }

int32_t Poll(CoreLink* link, int32_t operation) {
    CoreLinkCallback cb = link->link.modem.dialAnsCallback;
    return cb ? cb(link, operation, link->link.modem.dialAnsData) : 0;
}

// Writes text as it stands; false when not all of it went out.
bool WriteText(CoreLink* link, const char* text) {
    int32_t n = static_cast<int32_t>(std::strlen(text));
    int32_t written = n;
    return sLinkSerialWriteData(Serial(link), reinterpret_cast<const uint8_t*>(text), &written) ==
               kLinkOk &&
           written == n;
}

// A pause of the hang-up: the callback is polled but cannot shorten it.
void HangUpPause(CoreLink* link) {
    uint32_t start = LinkAquireTime();
    while (LinkAquireTime() - start < kGuardTime) Poll(link, kModemOpHangUp);
}

// The final replies of a call and their results.
int32_t FinalResult(int32_t reply) {
    switch (reply) {
        case kModemReplyNoCarrier: return kLinkModemNoCarrier;
        case kModemReplyError: return kLinkModemError;
        case kModemReplyNoDialTone: return kLinkModemNoDialTone;
        case kModemReplyBusy: return kLinkModemBusy;
        case kModemReplyNoAnswer: return kLinkModemNoAnswer;
        default: return kLinkOk;
    }
}

// Sends one command with CR LF; its reply must hold "OK".
int32_t CommandWantingOk(CoreLink* link, const char* command, int32_t operation) {
    char reply[kModemReplySize + 1];
    int32_t length = 0;
    int32_t result = sLMO_SendCommand(link, command, reply, &length, operation);
    if (result != kLinkOk) return result;
    return sLMO_AnalyzeResponse(reply, &length) == kModemReplyOk ? kLinkOk : kLinkModemUnexpected;
}

// The wait for the connection: reply text is collected in periods, keeping
// what came before, and looked at after each period. There is no overall
// limit; the callback's cancel ends it.
int32_t WaitForConnection(CoreLink* link, char* reply, int32_t* length, int32_t operation) {
    for (;;) {
        int32_t result = sLMO_CollectResponse(link, reply, length, operation, kReplyTime);
        if (result != kLinkModemNoReply) {
            sLM_HangUp(link);
            return result;
        }
        int32_t answer = sLMO_AnalyzeResponse(reply, length);
        if (answer == kModemReplyConnect) return kLinkOk;
        int32_t final = FinalResult(answer);
        if (final != kLinkOk) {
            sLM_HangUp(link);
            return final;
        }
    }
}

// A field of the record as a string: at most its size, even without a
// terminating zero.
size_t FieldLength(const char* field, size_t size) {
    const void* end = std::memchr(field, '\0', size);
    return end ? static_cast<size_t>(static_cast<const char*>(end) - field) : size;
}

// Steps 1 to 4 of both ways: DTR, the first second, "AT" and the
// initialisation string.
int32_t Prepare(CoreLink* link) {
    if (sLMO_ChangeDTR(link, true) != kLinkOk) return kLinkModemDtrFailed;
    int32_t result = sLMO_DoDelay(link, 1000, kModemOpInitialise);
    if (result != kLinkOk) return result;
    result = CommandWantingOk(link, gLinkModemStrings[0], kModemOpInitialise);
    if (result != kLinkOk) return result;
    const LinkType_Modem& m = link->link.modem;
    char init[sizeof m.initString + 1];
    size_t n = FieldLength(m.initString, sizeof m.initString);
    std::memcpy(init, m.initString, n);
    init[n] = '\0';
    return CommandWantingOk(link, init, kModemOpInitialise);
}

// Sends the command that starts the wait. A modem that echoes it and then
// stays quiet for the whole reply time is no failure: the call is still
// being made, and what came back is kept for the wait.
int32_t StartCall(CoreLink* link, const char* command, char* reply, int32_t* length, int32_t operation) {
    int32_t result = sLMO_SendCommand(link, command, reply, length, operation);
    return result == kLinkModemUnexpected ? kLinkOk : result;
}

}  // namespace

int32_t sLMO_ChangeDTR(CoreLink* link, bool on) {
    PlSerial* s = gPlatform.serial;
    return s && s->SetDtr(Serial(link)->comPort, on) ? kLinkOk : kLinkModemDtrFailed;
}

int32_t sLMO_DoDelay(CoreLink* link, uint32_t milliseconds, int32_t operation) {
    uint32_t start = LinkAquireTime();
    while (LinkAquireTime() - start < milliseconds)
        if (Poll(link, operation)) return kLinkModemCancelled;
    return kLinkOk;
}

int32_t sLMO_CollectResponse(CoreLink* link, char* reply, int32_t* length, int32_t operation,
                             uint32_t timeout) {
    PlSerial* s = gPlatform.serial;
    int32_t port = Serial(link)->comPort;
    uint32_t start = LinkAquireTime();
    int32_t result;
    for (;;) {
        if (Poll(link, operation)) {
            result = kLinkModemCancelled;
            break;
        }
        if (LinkAquireTime() - start > timeout) {
            result = kLinkModemNoReply;
            break;
        }
        result = kLinkOk;
        for (;;) {
            uint8_t byte;
            int32_t n = s ? s->Read(port, &byte, 1) : -1;
            if (n < 0) {
                result = kLinkModemReadFailed;
                break;
            }
            if (n == 0) break;
            // Past the buffer's end every byte is drained and dropped.
            if (*length < kModemReplySize)
                reply[(*length)++] = static_cast<char>(byte);
            else
                result = kLinkModemReplyTooLong;
        }
        if (result != kLinkOk) break;
    }
    int32_t zeros = 0;
    while (zeros < *length && reply[zeros] == '\0') ++zeros;
    std::memmove(reply, reply + zeros, static_cast<size_t>(*length - zeros));
    *length -= zeros;
    reply[*length] = '\0';
    return result;
}

int32_t sLMO_SendCommand(CoreLink* link, const char* command, char* reply, int32_t* length,
                         int32_t operation) {
    *length = 0;
    reply[0] = '\0';
    size_t n = std::strlen(command);
    if (n > static_cast<size_t>(kModemCommandMax)) return kLinkModemUnexpected;
    char line[kModemCommandMax + 3];
    std::snprintf(line, sizeof line, "%s\r\n", command);
    if (!WriteText(link, line)) return kLinkWriteFailed;
    int32_t result = sLMO_CollectResponse(link, reply, length, operation, kReplyTime);
    if (result != kLinkModemNoReply) return result;
    if (*length == 0) return kLinkOk;
    size_t cut;
    size_t lineLen = n + 2;
    if (*length >= 2 && reply[0] == '\r' && reply[1] == '\n')
        cut = 2;
    else if (static_cast<size_t>(*length) >= lineLen + 2 && std::memcmp(reply, line, lineLen) == 0 &&
             reply[lineLen] == '\r' && reply[lineLen + 1] == '\n')
        cut = lineLen + 2;
    else
        return kLinkModemUnexpected;
    std::memmove(reply, reply + cut, static_cast<size_t>(*length) - cut + 1);
    *length -= static_cast<int32_t>(cut);
    return kLinkOk;
}

int32_t sLMO_AnalyzeResponse(char* reply, int32_t* length) {
    if (*length == 0) return kModemReplyNone;
    for (int32_t i = 0; i < 8; ++i) {
        const char* at = std::strstr(reply, gLinkModemResponse[i]);
        if (!at) continue;
        const char* lf = std::strchr(at, '\n');
        int32_t keep = lf ? static_cast<int32_t>(reply + *length - (lf + 1)) : 0;
        if (lf) std::memmove(reply, lf + 1, static_cast<size_t>(keep));
        *length = keep;
        reply[keep] = '\0';
        return i;
    }
    return kModemReplyNone;
}

int32_t sLM_HangUp(CoreLink* link) {
    // The escape counts only with a second of silence on either side, so
    // nothing may follow it at once.
    HangUpPause(link);
    bool ok = WriteText(link, gLinkModemStrings[2]);
    HangUpPause(link);
    ok = WriteText(link, gLinkModemStrings[3]) && ok;
    HangUpPause(link);
    ok = WriteText(link, gLinkModemStrings[5]) && ok;
    HangUpPause(link);
    return ok ? kLinkOk : kLinkWriteFailed;
}

int32_t sLMO_Dial(CoreLink* link) {
    int32_t result = Prepare(link);
    if (result != kLinkOk) return result;
    const LinkType_Modem& m = link->link.modem;
    size_t pre = FieldLength(m.preDial, sizeof m.preDial);
    size_t number = FieldLength(m.dial, sizeof m.dial);
    size_t post = FieldLength(m.postDial, sizeof m.postDial);
    if (pre + number + post > static_cast<size_t>(kModemCommandMax)) return kLinkModemUnexpected;
    char command[kModemCommandMax + 1];
    std::snprintf(command, sizeof command, "%.*s%.*s%.*s", static_cast<int>(pre), m.preDial,
                  static_cast<int>(number), m.dial, static_cast<int>(post), m.postDial);
    char reply[kModemReplySize + 1];
    int32_t length = 0;
    result = StartCall(link, command, reply, &length, kModemOpDial);
    if (result != kLinkOk) return result;
    return WaitForConnection(link, reply, &length, kModemOpConnect);
}

int32_t sLMO_Answer(CoreLink* link) {
    int32_t result = Prepare(link);
    if (result != kLinkOk) return result;
    char reply[kModemReplySize + 1];
    int32_t length = 0;
    result = StartCall(link, gLinkModemStrings[4], reply, &length, kModemOpAnswer);
    if (result != kLinkOk) return result;
    return WaitForConnection(link, reply, &length, kModemOpAnswer);
}

int32_t sLinkModemOpen(CoreLink* link) {
    // DTR is not lowered first: there is no port to lower it on before the
    // open, and opening the port raises it.
    int32_t result = sLinkSerialOpen(link, Serial(link));
    if (result != kLinkOk) return result;
    return link->link.modem.isHost ? sLMO_Dial(link) : sLMO_Answer(link);
}

int32_t sLinkModemClose(CoreLink* link) {
    PlSerial* s = gPlatform.serial;
    int32_t port = Serial(link)->comPort;
    // A port closed before is left alone, without a hang-up.
    if (!s || !s->IsOpen(port)) return kLinkOk;
    int32_t hangUp = sLM_HangUp(link);
    bool dtr = s->SetDtr(port, false);
    bool purged = s->Purge(port);
    bool closed = s->Close(port);
    if (!dtr || !purged || !closed) return kLinkCloseFailed;
    return hangUp;
}
