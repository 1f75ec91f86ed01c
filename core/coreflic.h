// FLIC animations (the 256-colour ".flc" kind): decoded into `work` at its
// top-left corner, shown centred in the game area, one frame per unit of the
// core clock `aclok`. Also the portion player the sprite-file converter uses
// to render single frames.
#pragma once

#include <cstdint>

// File header as read (the fields are taken from the file's first 128 bytes
// one by one; this is not the file's byte image).
struct FlicHead {
    int32_t size;
    uint16_t type;
    uint16_t frames;  // frames to play
    uint16_t width;
    uint16_t height;
    uint16_t depth;
    uint16_t flags;
    int32_t speed;  // read by the portion player only
    uint16_t skip2;
    int32_t created;
    int32_t creator;
    int32_t updated;
    int32_t updater;
    uint16_t aspectx;
    uint16_t aspecty;
    int32_t oframe1;  // file position of the first frame
    int32_t oframe2;
};

// Frame header (16 bytes) or, for its first six bytes, chunk header.
struct ChunkHead {
    int32_t size;
    uint16_t type;
    uint16_t subs;  // chunks in the frame
};

inline constexpr uint16_t kFlicFrameType = 0xF1FA;
// Largest animation the player accepts (the game area).
inline constexpr int32_t kFlicMaxWidth = 640;
inline constexpr int32_t kFlicMaxHeight = 480;

// 1 disables every animation.
extern int16_t gBypass;
// While non-zero a mouse press or Esc ends the playback (initially 1).
extern int32_t gCanCancelFlic;

extern FlicHead FH;
extern ChunkHead CH;
extern int16_t flicParts;
// Colours of the last colour chunk, kept from chunk to chunk and file to file.
extern uint8_t flicColors[256][3];
// Next frame of the portion player.
extern int16_t currentFlicPart;

// Plays the whole file: 1 when it played to the end or was cut short; 0 when
// gBypass is 1, the file cannot be opened, or a frame or chunk is malformed
// (the frames before it stay in `work` and on screen).
int32_t playflic(const char* fname);

// The next two bytes of the current chunk, low byte first (0 past its end).
uint16_t readword();
// Decoders of the current chunk into `work`: 1, or 0 when it is malformed.
int32_t decode_literal();
int32_t decode_byte_run();
int32_t decode_delta_flc();
int32_t decode_color(int16_t shr);

// Portion player.
int16_t OpenFlic(const char* fname, int32_t* fh);
int16_t PlayFlicPortion(int32_t filehandle, int16_t stopPart);
int16_t PlayFlicPortionNoShow(int32_t filehandle, int16_t stopPart);
void CloseFlic(int32_t filehandle);
