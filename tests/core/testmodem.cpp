#include "testmodem.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

int TestModem::AddLine(int master) {
    Line l;
    l.master = master;
    lines_.push_back(l);
    return static_cast<int>(lines_.size()) - 1;
}

void TestModem::Send(int i, const std::string& text) {
    size_t done = 0;
    // The far end of a pseudo-terminal takes a few kilobytes at once; a
    // test modem says far less.
    for (int tries = 0; done < text.size() && tries < 1000; ++tries) {
        ssize_t r = write(line(i).master, text.data() + done, text.size() - done);
        if (r > 0)
            done += static_cast<size_t>(r);
        else
            usleep(100);
    }
}

void TestModem::SendLater(int i, int afterPumps, const std::string& text, bool joins) {
    due_.push_back({pumps_ + afterPumps, i, text, joins});
}

void TestModem::Join(int a, int b) {
    line(a).online = line(b).online = true;
    line(a).peer = b;
    line(b).peer = a;
}

void TestModem::Drop(int i) {
    Line& l = line(i);
    if (l.peer >= 0) {
        Line& p = line(l.peer);
        p.online = false;
        p.peer = -1;
        Send(l.peer, "\r\nNO CARRIER\r\n");
    }
    l.online = false;
    l.peer = -1;
}

// A whole command line: the text from its "AT" on, commands one after
// another (D dials and takes the rest of the line).
void TestModem::Command(int i) {
    Line& l = line(i);
    std::string text = l.text;
    l.text.clear();
    l.commands.push_back(text);
    std::string up = text;
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t at = up.find("AT");
    if (at == std::string::npos) {
        if (up.empty() && l.okOnEmptyLine) Send(i, l.okReply);
        return;  // not a command: line noise, or the remains of an escape
    }
    std::string cmd = up.substr(at + 2);
    for (size_t p = 0; p < cmd.size();) {
        char c = cmd[p++];
        if (c == 'D') {
            if (!l.dialReplies.empty()) {
                int after = 0;
                for (const std::string& r : l.dialReplies) {
                    after += l.gap;
                    SendLater(i, after, r, r.find("CONNECT") != std::string::npos);
                }
            } else {
                calling_.push_back(i);
            }
            return;  // the result comes later
        }
        if (c == 'H') {
            Drop(i);
            while (p < cmd.size() && std::isdigit(static_cast<unsigned char>(cmd[p]))) ++p;
        } else if (c == 'E') {
            l.echo = p < cmd.size() && cmd[p] == '1';
            if (p < cmd.size()) ++p;
        } else if (c == 'S') {
            size_t eq = cmd.find('=', p);
            if (eq != std::string::npos && cmd.substr(p, eq - p) == "0") {
                l.s0 = std::atoi(cmd.c_str() + eq + 1);
                p = eq + 1;
                while (p < cmd.size() && std::isdigit(static_cast<unsigned char>(cmd[p]))) ++p;
            }
        }
    }
    Send(i, l.okReply);
}

void TestModem::Take(int i, char c) {
    Line& l = line(i);
    l.received += c;
    if (l.silent) return;
    if (l.online) {
        // Three pluses in a row leave data mode; fewer were data.
        if (c == '+') {
            if (++l.pluses == 3) {
                l.pluses = 0;
                l.online = false;
                ++l.escapes;
                Send(i, l.okReply);
            }
            return;
        }
        std::string data(static_cast<size_t>(l.pluses), '+');
        data += c;
        l.pluses = 0;
        if (l.peer >= 0) Send(l.peer, data);
        return;
    }
    if (l.echo) Send(i, std::string(1, c));
    if (c == '\r') {
        l.lineDone = true;  // answered after the LF that may follow
        return;
    }
    if (c == '\n') {
        if (l.lineDone) {
            l.lineDone = false;
            Command(i);
        }
        return;
    }
    if (l.lineDone) {
        l.lineDone = false;
        Command(i);
    }
    l.text += c;
}

void TestModem::Pump() {
    ++pumps_;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        char buf[4096];
        ssize_t n;
        while ((n = read(line(i).master, buf, sizeof buf)) > 0)
            for (ssize_t k = 0; k < n; ++k) Take(i, buf[k]);
        // A CR with no LF behind it by now ends its line.
        if (line(i).lineDone) {
            line(i).lineDone = false;
            Command(i);
        }
    }
    // A call rings the first line that waits for one, then both connect.
    for (size_t k = 0; k < calling_.size();) {
        int caller = calling_[k];
        int answerer = -1;
        for (int i = 0; i < static_cast<int>(lines_.size()) && answerer < 0; ++i)
            if (i != caller && line(i).s0 > 0 && !line(i).online) answerer = i;
        if (answerer < 0) {
            ++k;
            continue;
        }
        SendLater(answerer, 1, "\r\nRING\r\n");
        SendLater(answerer, 3, "\r\nCONNECT 9600\r\n");
        SendLater(caller, 3, "\r\nCONNECT 9600\r\n");
        Join(caller, answerer);
        calling_.erase(calling_.begin() + static_cast<long>(k));
    }
    std::vector<Due> later;
    for (const Due& d : due_) {
        if (d.pump > pumps_) {
            later.push_back(d);
            continue;
        }
        Send(d.line, d.text);
        if (d.joins) line(d.line).online = true;
    }
    due_ = later;
}
