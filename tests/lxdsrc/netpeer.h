// The far end of a network seat's link in the game's tests: it speaks the
// protocol byte by byte, sends frames good and bad and cuts what arrives
// into the bodies of its frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/corelink.h"
#include "lxdsrc/lxdwire.h"

// A body framed as the game frames it.
inline std::string Framed(const std::string& body) {
    char frame[kLxdMaxFrame + 1];
    const int32_t n = LxdWire_Frame(body.c_str(), frame);
    return std::string(frame, static_cast<size_t>(n));
}

struct Peer {
    CoreLink link{};
    std::string pending;             // bytes read but not yet cut into frames
    std::vector<std::string> heard;  // every body received, in order

    void Send(const std::string& bytes) {
        int32_t n = static_cast<int32_t>(bytes.size());
        ASSERT_EQ(LinkWriteData(&link, reinterpret_cast<const uint8_t*>(bytes.data()), &n), kLinkOk);
        ASSERT_EQ(n, static_cast<int32_t>(bytes.size()));
    }
    void SendBody(const std::string& body) { Send(Framed(body)); }
    // The bodies of the frames that arrived since the last call.
    std::vector<std::string> Bodies() {
        for (;;) {
            int32_t amount = 0;
            if (link.inUse == 0 || LinkAmtInReadBuff(&link, &amount) != kLinkOk || amount == 0) break;
            std::string chunk(static_cast<size_t>(amount), '\0');
            if (LinkReadData(&link, reinterpret_cast<uint8_t*>(chunk.data()), &amount) != kLinkOk) break;
            pending.append(chunk, 0, static_cast<size_t>(amount));
        }
        std::vector<std::string> bodies;
        for (size_t end; (end = pending.find(kLxdEndMarker)) != std::string::npos;) {
            const size_t start = pending.find(kLxdStartMarker);
            if (start != std::string::npos && start + 10 <= end)
                bodies.push_back(pending.substr(start + 10, end - start - 10));
            pending.erase(0, end + kLxdMarkerLength);
        }
        heard.insert(heard.end(), bodies.begin(), bodies.end());
        return bodies;
    }
    int Count(const std::string& body) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), body));
    }
};
