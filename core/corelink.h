// The link layer: one byte-stream interface over a serial cable, a modem,
// an IPX network (carried as UDP advertisements and TCP streams) and TCP/IP.
// The game owns a CoreLink per remote seat, fills in its kind and settings,
// opens it, steps network links with LinkCheckOpen until they connect,
// moves bytes and closes it. Every function answers with a result code of
// the table below, 0 meaning success; none of them waits for long.
#pragma once

#include <cstdint>

// Kinds of link (CoreLink::type).
enum : int32_t {
    kLinkSerial = 0,
    kLinkModem = 1,
    kLinkRefused = 2,  // a kind every function refuses
    kLinkIPX = 3,
    kLinkTCP = 4,
};

// Result codes of every link function.
enum : int32_t {
    kLinkOk = 0,          // for LinkCheckOpen: the connection is complete
    kLinkConnecting = 1,  // call LinkCheckOpen again
    kLinkPeerJoined = 2,  // accepting side: one more peer, more are wanted
    kLinkNotOpen = 3,
    kLinkAlreadyOpen = 4,
    kLinkKindRefused = 5,
    kLinkKindUnknown = 6,
    kLinkBadPort = 7,
    kLinkBadBaud = 8,
    kLinkBadStopBits = 9,
    kLinkBadParity = 10,
    kLinkBadDataBits = 11,
    kLinkOpenFailed = 12,
    kLinkSetupFailed = 13,
    kLinkCloseFailed = 16,
    kLinkModemReadFailed = 17,
    kLinkWriteFailed = 18,
    kLinkReadFailed = 19,
    kLinkWaitTimedOut = 20,
    kLinkModemCancelled = 22,
    kLinkModemNoReply = 23,
    kLinkModemUnexpected = 24,
    kLinkModemDtrFailed = 25,
    kLinkModemReplyTooLong = 26,
    kLinkModemNoCarrier = 27,
    kLinkModemError = 28,
    kLinkModemBusy = 29,
    kLinkModemNoAnswer = 30,
    kLinkModemNoDialTone = 31,
    kLinkNetBadState = 32,
    kLinkNetBadVersion = 33,
    kLinkNetNotReady = 34,
    kLinkNetVersionUnsupported = 35,
    kLinkNetBadArgument = 36,
    kLinkNetStartupFailed = 37,
    kLinkNetSocketFailed = 38,
    kLinkIPXSendFailed = 39,
    kLinkIPXReceiveFailed = 40,
    kLinkTCPAcceptFailed = 41,
    kLinkNetConnectFailed = 42,
    kLinkNetTransferFailed = 43,
};

// A handle of the platform's serial devices or sockets; -1 when none.
typedef int32_t CoreLinkHandle;

struct CoreLink;

// The modem's dial/answer callback: (link, operation, data); nonzero cancels.
typedef int32_t (*CoreLinkCallback)(CoreLink* link, int32_t operation, void* data);

// All settings are codes, not values.
struct LinkType_Serial {
    int32_t port;      // 0 "COM1", 1 "COM2", 2 "COM3", 3 "COM4"
    int32_t baud;      // 0 300, 1 1200, 2 2400, 3 9600, 4 14400, 5 19200, 6 28800, 7 38400, 8 57600
    int32_t stopBits;  // 0 one, 1 one and a half, 2 two
    int32_t parity;    // 0 none, 1 even, 2 odd
    int32_t dataBits;  // 0 seven, 1 eight
    CoreLinkHandle comPort;  // the open port; set by LinkOpen
};

// Operations the modem reports to its callback.
enum : int32_t {
    kModemOpInitialise = 0,  // the first second, "AT" and the initialisation
    kModemOpDial = 1,        // the dial command
    kModemOpAnswer = 2,      // the auto-answer command and the wait for a caller
    kModemOpConnect = 3,     // the wait for the connection after dialling
    kModemOpHangUp = 4,      // each pause of the hang-up
};

struct LinkType_Modem {
    LinkType_Serial serial;
    int32_t isHost;                    // nonzero: dial out; zero: answer an incoming call
    CoreLinkCallback dialAnsCallback;  // polled during every wait; may be null
    void* dialAnsData;
    char initString[129];  // sent unchanged
    char preDial[129];     // before the number (the game puts the dial command here)
    char dial[129];        // the number
    char postDial[128];
};

// An IPX socket address. The IPX network is carried over IPv4 here: the
// network number holds the IPv4 address, high byte first, and the node is
// all zero.
struct CoreSockAddrIPX {
    int16_t family;  // 6
    uint8_t netnum[4];
    uint8_t nodenum[6];
    uint16_t socket;  // high byte first
};

// An IPv4 socket address with port and address high byte first.
struct CoreSockAddrIn {
    int16_t family;  // 2
    uint16_t port;
    uint8_t addr[4];
    uint8_t zero[8];
};

struct LinkType_IPX {
    int32_t isHost;   // nonzero: connecting side (a joiner); zero: accepting side (the host)
    int32_t version;  // 0 asks for sockets 1.0, 1 for 1.1
    int32_t numConnectionsAllowed;  // peers the accepting side waits for, 1 to 4
    // Accepting side: the accepted peer that reads and writes use. A seat's
    // copy of the record names its own peer here.
    int32_t activeConnection;
    uint16_t broadcastSocketNum;  // port of the advertisements
    uint16_t linkSocketNum;       // port of the stream; a joiner learns it
    uint16_t ipxVersion;          // the version word of the start-up
    int32_t connectState;         // 0 before the connection step, 1 after it
    int32_t numConnections;       // peers accepted so far
    uint32_t lastTime;            // LinkAquireTime of the last advertisement or attempt
    CoreLinkHandle broadcastSocket;
    CoreLinkHandle linkSocket;  // listening (accepting side) or connecting
    CoreLinkHandle acceptedSocket[4];
    CoreSockAddrIPX socketAddr;  // local address for binding
    // Connecting side: the advertisement's sender, then with linkSocketNum
    // as its socket: the address to connect to.
    CoreSockAddrIPX broadcastAddr;
};

struct LinkType_TCP {
    int32_t isHost;  // as for IPX
    int32_t version;
    int32_t numConnectionsAllowed;
    int32_t activeConnection;
    uint16_t linkSocketNum;  // the port
    char ipAddrStr[64];      // connecting side: the host's dotted address
    uint16_t tcpVersion;
    int32_t connectState;
    int32_t numConnections;
    uint32_t lastTime;  // of the last accept or connect attempt
    CoreLinkHandle linkSocket;
    CoreLinkHandle acceptedSocket[4];
    // Accepting side: any local address at linkSocketNum; connecting side:
    // ipAddrStr at linkSocketNum.
    CoreSockAddrIn socketAddr;
};

struct CoreLink {
    int32_t type;   // kLinkSerial, kLinkModem, kLinkIPX or kLinkTCP
    int32_t inUse;  // 1 while open
    union {
        LinkType_Serial serial;
        LinkType_Modem modem;
        LinkType_IPX ipx;
        LinkType_TCP tcp;
    } link;
};

// The receive buffer of the serial and modem kinds: one for the program,
// so one serial or modem link at a time.
inline constexpr int32_t kSerialReadBufferSize = 4096;
extern uint8_t gSerialReadBuffer[kSerialReadBufferSize];
extern int32_t gSerialReadBufferAmtCollected;
// The system's error number of the last failure or would-block of the
// network kinds; the game shows it after a failed connection.
extern int32_t gCoreLinkLastError;
extern const char* const gLink_PCSerialPorts[4];

int32_t LinkOpen(CoreLink* link);
int32_t LinkCheckOpen(CoreLink* link);
int32_t LinkClose(CoreLink* link);
int32_t LinkAmtInReadBuff(CoreLink* link, int32_t* amount);
// Serial and modem: all or nothing. Network: what one receive gives.
int32_t LinkReadData(CoreLink* link, uint8_t* data, int32_t* amountToRead);
int32_t LinkWriteData(CoreLink* link, const uint8_t* data, int32_t* amountToWrite);
// Waits, without pumping events, until *amountToRead bytes can be read.
int32_t LinkWaitData(CoreLink* link, uint8_t* data, int32_t* amountToRead, uint32_t timeout);
// Milliseconds of the system clock: the time base of every link time-out.
uint32_t LinkAquireTime();

// Printable escaping: bytes 36 to 127 pass, every other byte becomes a pair.
void SerialMunge(const uint8_t* in, int32_t count, uint8_t* out, int32_t* outCount);
void SerialDeMunge(const uint8_t* in, int32_t count, uint8_t* out, int32_t* outCount);
