// The art modules of the data folder, one per file or family of files.
#pragma once

#include <vector>

namespace assets {

class DataFolder;

void BuildMarker(DataFolder& out);       // lxd.pal, the data folder's marker
void BuildGridFile(DataFolder& out);     // GRID.TXT
void BuildBoards(DataFolder& out);       // BOARD.PCX and the four other backgrounds
void BuildBoardTiles(DataFolder& out);   // BRDTILES.SPR
void BuildRackTiles(DataFolder& out);    // RACK.SPR
void BuildNovas(DataFolder& out);        // NOVA.SPR
void BuildCursorTiles(DataFolder& out);  // CURTILES.SPR
void BuildHilites(DataFolder& out);      // HILITE.SPR
void BuildFlashes(DataFolder& out);      // FLASH.SPR
// Reads the whole folder back through the game's loaders; runs last.
void BuildVerify(DataFolder& out);
void BuildFonts(DataFolder& out);             // the nine .fnt fonts and their glyph files
void BuildInterface(DataFolder& out);         // IFACEPC.SPR, MENUFONT.SPR, MENUENG.TXT
void CheckInterface(DataFolder& out);         // reads those back and checks them
void BuildTitles(DataFolder& out);            // LX#2.PCX and the other title pictures
void BuildTitleAnimations(DataFolder& out);   // LX#1.flc, LX#2.flc, LX#3.flc
void BuildDialogs(DataFolder& out);           // the small dialogs and the New Game dialog
void BuildSimulateDialog(DataFolder& out);    // simulate.spr
void BuildDefineDialog(DataFolder& out);      // define.spr
void BuildHintDialog(DataFolder& out);        // hint.spr
void BuildWordListerDialog(DataFolder& out);  // wordlist.spr
// The option, save and load dialogs (grafart.cpp, savedart.cpp, setart.cpp).
void BuildGraphicsDialog(DataFolder& out);   // graphics.spr
void BuildPrefDialog(DataFolder& out);       // genpref.spr
void BuildTimersDialog(DataFolder& out);     // timers.spr
void BuildSaveDialog(DataFolder& out);       // savegame.spr
void BuildLoadDialog(DataFolder& out);       // loadgame.spr
void BuildRackOrderDialog(DataFolder& out);  // rackordr.spr
void BuildChallengeDialog(DataFolder& out);  // challeng.spr
void BuildMusicDialog(DataFolder& out);      // music.spr
void BuildSoundsDialog(DataFolder& out);     // sounds.spr
void BuildMultiOptsDialog(DataFolder& out);  // mpopts.spr
void BuildBingo(DataFolder& out);            // bingo.spr
void BuildPomtu(DataFolder& out);            // pomtu.spr
void BuildBlowAway(DataFolder& out);         // blowaway.spr
void BuildLogoAnimation(DataFolder& out);    // tomlar.flc
void BuildCredits(DataFolder& out);          // credits.flc
void BuildInfoDialogs(DataFolder& out);      // remain.spr, winner.spr, about.spr, hiscore.spr
void BuildViewers(DataFolder& out);          // lxdhelp.spr, recap.spr
void BuildChrFonts(DataFolder& out);         // the core's zpfont06.chr .. zpfont30.chr
// network.spr, internet.spr, modem.spr and join.spr
void BuildConnectionDialogs(DataFolder& out);

struct AssetModule;
// The interface modules above, in the order they run after the tile modules.
const std::vector<AssetModule>& InterfaceModules();
// The option, save and load dialogs, one module each (optmodules.cpp).
const std::vector<AssetModule>& OptionDialogModules();

}  // namespace assets
