// Scripted input for whole games on the fake platform, and the board points a
// script aims at. The pointer follows every mouse event as the window would
// report it; an empty queue is simply no event, so a game may idle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include "fakeplatform.h"
#include "lxdsrc/public.h"
#include "plscript.h"

// Scripted input whose mouse events also move the pointer the game reads.
class GameScript : public PlEvents {
public:
    explicit GameScript(FakeWindow* window) : window_(window) {}
    std::deque<PlEvent> queue;
    bool Poll(PlEvent* ev) override {
        if (queue.empty()) return false;
        *ev = queue.front();
        queue.pop_front();
        if (ev->type == PlEventType::MouseMove || ev->type == PlEventType::ButtonDown ||
            ev->type == PlEventType::ButtonUp) {
            window_->mouseX = ev->x;
            window_->mouseY = ev->y;
        }
        return true;
    }
    bool Wait(PlEvent* ev, int) override { return Poll(ev); }
    void Push(const PlEvent& ev) override { queue.push_back(ev); }
    void FlushMouse() override {}

    void Idle(int n) { PushIdle(queue, n); }
    void Move(Ppoint p) { PushMove(queue, p.x, p.y); }
    void Click(Ppoint p) { PushClick(queue, p.x, p.y); }
    void Type(char c) { PushChar(queue, c); }

private:
    FakeWindow* window_;
};

// The centre of a square, from where its grid lines cross.
inline Ppoint SquareCentre(int x, int y) {
    auto cross = [](int i, int j) {
        const Ppoint t = gLexidome.gridVTop[i], b = gLexidome.gridVBottom[i];
        const double yy = gLexidome.gridH[j].y;
        return t.x + (b.x - t.x) * (yy - t.y) / double(b.y - t.y);
    };
    const double cx = (cross(x, y) + cross(x + 1, y) + cross(x, y + 1) + cross(x + 1, y + 1)) / 4;
    const double cy = (gLexidome.gridH[y].y + gLexidome.gridH[y + 1].y) / 2.0;
    return {static_cast<int16_t>(cx), static_cast<int16_t>(cy)};
}

// Gives the seat the letters wanted, swapping them with undrawn tiles.
inline void RigRack(int seat, const std::string& letters) {
    LexidomePlayer& p = gLexidome.players[seat];
    for (size_t i = 0; i < letters.size(); ++i) {
        if (p.tiles[i] == letters[i]) continue;
        char* bag = gLexidome.tilesPtr;
        char* found = std::find(bag, bag + gLexidome.numTilesLeft, letters[i]);
        ASSERT_NE(found, bag + gLexidome.numTilesLeft) << letters[i];
        std::swap(*found, p.tiles[i]);
    }
}

// A whole game on the generated data starts the word engine and keeps the
// game's files open for the rest of the process, so it runs once per process
// (ctest runs every test in a process of its own).
inline bool FirstDataGameInThisProcess() {
    static bool ran = false;
    const bool first = !ran;
    ran = true;
    return first;
}
