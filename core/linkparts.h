// The link layer's insides, shared by its kinds and looked at by the tests:
// the serial mode string, the serial and modem steps and the modem's
// dialogue.
#pragma once

#include <cstddef>
#include <cstdint>

#include "corelink.h"
#include "plserial.h"

// The mode string of a serial link's codes ("baud=9600 parity=N data=8
// stop=1 "); the code's error (7 to 11) when one is out of range.
int32_t LinkSerialModeString(const LinkType_Serial* serial, char* mode, size_t size);
// Reads a mode string into device settings, changing only the parts it
// names; false on a part it does not know.
bool LinkBuildCommDCB(const char* mode, PlSerialSettings* dcb);

int32_t sLinkSerialOpen(CoreLink* link, LinkType_Serial* serial);
int32_t sLinkSerialClose(LinkType_Serial* serial);
int32_t sLinkSerialPrimeReadBuff(LinkType_Serial* serial);
int32_t sLinkSerialAmtInReadBuff(LinkType_Serial* serial, int32_t* amount);
int32_t sLinkSerialReadData(LinkType_Serial* serial, uint8_t* data, int32_t* amountToRead);
int32_t sLinkSerialWriteData(LinkType_Serial* serial, const uint8_t* data, int32_t* amountToWrite);

// The modem's fixed commands, in this order: "AT", "ATDT", "+++" (the
// escape, sent alone between its guard times), "ATH0\r\n", "ATS0=1",
// "ATS0=0\r\n".
extern const char* const gLinkModemStrings[6];
// Reply keywords in search order; a keyword's position is its reply number,
// and kModemReplyNone means none was found.
extern const char* const gLinkModemResponse[8];
enum : int32_t {
    kModemReplyOk = 0,
    kModemReplyConnect = 1,
    kModemReplyRing = 2,
    kModemReplyNoCarrier = 3,
    kModemReplyError = 4,
    kModemReplyNoDialTone = 5,
    kModemReplyBusy = 6,
    kModemReplyNoAnswer = 7,
    kModemReplyNone = 8,
};
inline constexpr int32_t kModemReplySize = 512;
// The longest command text (before its CR LF) a modem takes.
inline constexpr int32_t kModemCommandMax = 255;

int32_t sLinkModemOpen(CoreLink* link);
int32_t sLinkModemClose(CoreLink* link);
int32_t sLMO_Dial(CoreLink* link);
int32_t sLMO_Answer(CoreLink* link);
// reply holds kModemReplySize + 1 characters; *length is its text's length.
int32_t sLMO_SendCommand(CoreLink* link, const char* command, char* reply, int32_t* length,
                         int32_t operation);
int32_t sLMO_CollectResponse(CoreLink* link, char* reply, int32_t* length, int32_t operation,
                             uint32_t timeout);
int32_t sLMO_AnalyzeResponse(char* reply, int32_t* length);
int32_t sLMO_DoDelay(CoreLink* link, uint32_t milliseconds, int32_t operation);
int32_t sLM_HangUp(CoreLink* link);
int32_t sLMO_ChangeDTR(CoreLink* link, bool on);

int32_t sLinkIPXOpen(CoreLink* link);
int32_t sLinkIPXCheckOpen(CoreLink* link);
int32_t sLinkIPXClose(CoreLink* link);
int32_t sLinkTCPOpen(CoreLink* link);
int32_t sLinkTCPCheckOpen(CoreLink* link);
int32_t sLinkTCPClose(CoreLink* link);
int32_t sLinkNetAmtInReadBuff(CoreLink* link, int32_t* amount);
int32_t sLinkNetReadData(CoreLink* link, uint8_t* data, int32_t* amountToRead);
int32_t sLinkNetWriteData(CoreLink* link, const uint8_t* data, int32_t* amountToWrite);
// A port or socket number high byte first.
uint16_t sLinkWordToNetOrder(uint16_t word);
