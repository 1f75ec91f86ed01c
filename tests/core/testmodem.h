// A Hayes-style modem for the tests, on the far ends of pseudo-terminals:
// it echoes and answers the command lines a link sends on each of its
// lines, and when one line dials while another waits for a call it rings
// that line, reports CONNECT on both and carries the bytes between them.
// Nothing runs by itself: every Pump handles what has arrived and what is
// due, so a test pumps it from the link's callback or its own loop.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

class TestModem {
public:
    struct Line {
        int master = -1;
        bool echo = true;
        bool silent = false;         // answers nothing, echoes nothing
        bool okOnEmptyLine = false;  // a line of nothing is answered with OK
        std::string okReply = "\r\nOK\r\n";
        // Replies to a dial, each `gap` pumps after the one before; with
        // none, the dial rings the line waiting for a call.
        std::vector<std::string> dialReplies;
        int gap = 10;

        // What the line saw.
        std::string received;               // every byte, as it came
        std::vector<std::string> commands;  // command lines, without CR LF
        int escapes = 0;                    // "+++" taken while on line

        // State.
        bool online = false;
        int peer = -1;
        int s0 = 0;        // rings before answering; 0 never
        std::string text;  // the command line being typed
        bool lineDone = false;
        int pluses = 0;
    };

    // Adds the far end of a pseudo-terminal (non-blocking); the line's index.
    int AddLine(int master);
    Line& line(int i) { return lines_[static_cast<size_t>(i)]; }
    void Pump();
    int pumps() const { return pumps_; }

private:
    void Take(int i, char c);
    void Command(int i);
    void Send(int i, const std::string& text);
    void SendLater(int i, int afterPumps, const std::string& text, bool joins = false);
    void Join(int a, int b);
    void Drop(int i);
    std::vector<Line> lines_;
    struct Due {
        int pump;
        int line;
        std::string text;
        bool joins;
    };
    std::vector<Due> due_;
    std::vector<int> calling_;  // lines that dialled and wait for an answer
    int pumps_ = 0;
};
