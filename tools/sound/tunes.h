// The twenty background tunes: ten arrangements of public-domain works and
// ten light pieces from a seeded composer, by their file names.
#pragma once

#include <string>
#include <vector>

#include "smf.h"

namespace snd {

struct TuneFile {
    const char* file;  // in "mid"
    Song (*make)();
};

const std::vector<TuneFile>& TuneFiles();

// The arrangements.
Song MakeInvention();
Song MakeCanon();
Song MakeMinuet();
Song MakeBlueDanube();
Song MakeMoonlight();
Song MakeForElise();
Song MakeSeville();
Song MakeSymphony40();
Song MakeMinuteWaltz();
Song MakeNutcracker();

// Original piece number n (1..10) of the composer.
Song ComposeLexidome(int n);

}  // namespace snd
