// Modal message boxes.
#pragma once

#include <cstdint>

enum class PlIcon : uint8_t {
    None,
    Stop,         // stop / hand / error
    Exclamation,  // warning
    Information,
    Question,
};

enum class PlButtons : uint8_t {
    Ok,
    OkCancel,
    YesNo,
};

enum class PlAnswer : uint8_t {
    Ok,
    Cancel,
    Yes,
    No,
};

class PlMessageBox {
public:
    virtual ~PlMessageBox() = default;
    // Shows the box and waits until it is closed. Without a display the text
    // goes to standard error and the first button counts as chosen. When the
    // process is asked to end, the box closes (or is not shown; its text goes
    // to standard error) and the last button, the one Escape chooses, counts
    // as chosen.
    virtual PlAnswer Show(const char* title, const char* text, PlIcon icon,
                          PlButtons buttons = PlButtons::Ok) = 0;
};
