#pragma once

#include "plsystem.h"

class PosixSystem : public PlSystem {
public:
    [[noreturn]] void Exit(int code) override;
};
