// The communication progress box: two lines of text and the OK and Abort
// buttons over the play screen, shown while links are made and while the
// game waits for other computers. It lives in gLexidome.comDialog.
#pragma once

#include <cstdint>

// Draws the box into work; with show copies it to the screen.
void DrawComDialog(int32_t show);

// Runs the box: until it ends (loop) or for one pass. The callback, called
// once per pass, returns 1 to end the box with 1, 2 to end it with 3, 3 to
// redraw it. Result: 0 nothing ended it, 1 OK or Enter (or the callback's 1),
// 2 Abort or Escape, 3 the callback's 2.
int32_t WaitComDialog(int32_t loop, int32_t draw, int32_t (*callback)());

// Sets the two lines and the buttons of the box in one step (null: empty).
void SetComDialog(const char* upper, const char* lower, int32_t okActive, int32_t abortActive,
                  int32_t blink);

// The box with these lines and buttons, drawn and shown at once.
void ComBox(const char* upper, int32_t ok, int32_t abort, int32_t blink = 0, const char* lower = "");
// The box with OK alone, until it is pressed.
void ComWaitForOk(const char* upper, const char* lower = "");
// The box's line when a modem link could not be opened: the call ended or
// never came ("User Cancelled Connection"), the modems could not agree
// ("Cannot Establish Player Connection"), or the port itself would not open.
const char* ComModemFailure(int32_t linkResult);
// "name text" for a seat that has a name (seats 0 to 3), else an empty line;
// line holds 65 characters.
void ComSeatLine(char* line, int32_t seat, const char* text);
