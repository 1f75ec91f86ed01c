/*
 * Message boxes through SDL, with standard error as the fallback.
 */
#pragma once

#include "plmsgbox.h"

class SdlMessageBox : public PlMessageBox {
public:
    PlAnswer Show(const char* title, const char* text, PlIcon icon,
                  PlButtons buttons = PlButtons::Ok) override;
};
