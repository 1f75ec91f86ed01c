// The four dialogs of how this computer connects to others: the network
// dialog (the two IPX socket numbers), the internet dialog (the TCP port),
// the modem dialog (serial port, line settings, cable or modem, the modem's
// command strings) and the join dialog (how to join, under which name, and
// the host's address). They edit gGameOptions; Enter and OK store, Escape
// and Cancel leave the options as they were.
#pragma once

#include <cstdint>

#include "core/coredefs.h"
#include "lxdsrc/lxdtbox.h"

struct CoreSprite;

struct ND_Data {
    int32_t activeTextArea;  // 0 the broadcast field, 1 the link field
    Rect frameRect, okRect, cancelRect, broadRect, linkRect;
    CoreSprite** sprites;
    TextBox broadTBox, linkTBox;
    char broadSocket[17];
    char linkSocket[17];
};

struct ID_Data {
    Rect frameRect, okRect, cancelRect, portRect;
    CoreSprite** sprites;
    TextBox portTBox;
    char portSocket[17];
};

struct MD_Data {
    int32_t port;           // radio 0..3: COM1..COM4
    int32_t baud;           // radio 0..6: speed codes 1..7
    int32_t stopBits;       // radio 0..2
    int32_t parity;         // radio 0..2
    int32_t dataBits;       // radio 0..1
    int32_t directConnect;  // 1 a serial cable, 0 a modem
    char initString[129];
    char preDial[129];
    char postDial[129];
    Rect frameRect, okRect, cancelRect, selectRect, defaultRect, directConnRect;
    Rect initRect, preDialRect, postDialRect;
    Rect portRadios[4];
    Rect baudRadios[7];
    Rect stopBitsRadios[3];
    Rect parityRadios[3];
    Rect dataBitsRadios[2];
    TextBox initTBox, preDialTBox, postDialTBox;
    CoreSprite** sprites;
};

struct JD_Data {
    int32_t activeRadio;  // 0 serial cable or modem, 1 IPX network, 2 TCP/IP
    Rect frameRect, okRect, cancelRect, nameRect, ipRect;
    Rect radioRects[3];
    CoreSprite** sprites;
    TextBox nameBox, ipBox;
    char name[17];
    char ipAddress[25];
};

// Each returns the result of loading its sprite file (1 when shown).
int32_t DoNetworkDialog();
int32_t DoInternetDialog();
// The modem dialog over the stored modem options, storing them back when
// it closed with OK or Enter.
void Dialog_Modem();
int32_t DoModemDialog(MD_Data* data, int32_t* ok);
// *ok is 1 when the dialog closed with OK or Enter; the options are then
// already stored.
int32_t DoJoinDialog(int32_t* ok);

void ND_Init(ND_Data* data);
void ND_SetTextArea(ND_Data* data);
void ND_Draw(ND_Data* data);
void ID_Init(ID_Data* data);
void ID_SetTextArea(ID_Data* data);
void ID_Draw(ID_Data* data);
void MD_Init(MD_Data* data);
void MD_Draw(MD_Data* data);
void MD_SetDefaults(MD_Data* data);
void MD_CheckRadios(MD_Data* data, const Ppoint* point);
void JD_Init(JD_Data* data);
void JD_Draw(JD_Data* data);

// What the dialogs store, apart from their loops: the network dialog's two
// numbers (the link number moves off the broadcast number), the internet
// dialog's port (an empty text is 0; a text that does not start with a
// number leaves the port as it is).
void ND_Store(const char* broadcast, const char* link);
void ID_Store(const char* port);
