// Services the word engine takes from its host. The game installs its own file
// layer, memory blocks, game record and word-lister poll at start-up; until
// then (and in the tools and tests) the default host reads plain files,
// allocates with malloc and keeps a game record of its own.
#pragma once

#include <cstdint>

#include "shared/lxdrecord.h"

struct KivraHost {
    // Opens a data file, for reading (perms 1) or for reading and writing an
    // existing file (perms 3); 1 with *fileHandle set, else 0.
    // where: 0 working directory then the data folder, 1 working directory only,
    // 2 data folder only.
    int32_t (*OpenLxdFile)(const char* fileName, int32_t* fileHandle, int32_t perms, int32_t where);
    // 1 with the size in *fileSize; 0 for an empty file.
    int32_t (*GetCoreFileSize)(int32_t fileHandle, int32_t* fileSize);
    // Reads up to *amountToLoad bytes and stores the count read there; 0 only on
    // an error (a short read at the end of the file is a success).
    int32_t (*ReadFromCoreFile)(int32_t fileHandle, char* whereToLoad, int32_t* amountToLoad);
    int32_t (*CloseCoreFile)(int32_t fileHandle);
    // Blocks for the word graphs, kept for the whole run; null when refused.
    void* (*GetLxdMem)(int32_t size);
    void (*FreeLxdMem)(void* block);
    // The word lister's cancel poll (hasWord 0) and result notice (hasWord 1);
    // nonzero asks the engine to stop. Null: nothing is polled.
    int32_t (*WLD_Callback)(WLD_Query* data, int32_t hasWord);
    // Receives the 32-bit wrapping sum of wordlist.daw's nodes as it loads
    // (the game points it into its record); null: the sum is not kept.
    uint32_t* kivraReferenceDawgCRC;
    // The simulation screen's progress callback, called after every simulated
    // candidate; the only place where a simulation lets the window be
    // serviced and a cancel be asked for. Null: nothing is called.
    void (*SD_DrawCallback)();
    // Moves the file position to position bytes from the origin (1 the start,
    // 2 the end, 3 the current position); 1 unless an error.
    int32_t (*SetCoreFilePosition)(int32_t fileHandle, int32_t position, int32_t startingPoint);
    // Writes *amountToWrite bytes and stores the count written there; 0 only
    // on an error. Only the definition files' building mode writes.
    int32_t (*WriteToCoreFile)(int32_t fileHandle, const char* whereToWriteFrom,
                               int32_t* amountToWrite);
    // The calendar clock in whole seconds, which times the endgame search.
    int32_t (*CalendarSeconds)();
    // Called now and then while the endgame search runs (up to two minutes
    // for the computer's move) so the host keeps its window painted and
    // answering; it must never call back into the engine. Null: nothing.
    void (*ServiceWindow)();
    // The game record the engine reads the position from at every call and
    // writes its results into; never null.
    LexidomeEngineRecord* record;
};

extern KivraHost gKivraHost;

// The default host's game record, for the programs that run the engine
// without the game (tools, the engine's tests and benchmarks).
extern LexidomeEngineRecord gKivraDefaultRecord;

inline LexidomeEngineRecord& game_record() { return *gKivraHost.record; }

// Puts the default host back in place (and forgets the data folder).
void KivraUseDefaultHost();

// Folder the default host looks in after the working directory, for example
// "<data root>/lexidome/dat". At most 255 characters; null or "" forgets it.
void KivraSetDataFolder(const char* folder);
