/*
 * Maps data file names to folders by extension and writes the builder's output there. The Write
 * overloads and WriteTop all end in one helper, which replaces the target by rename and reports
 * trouble through Fail. Fail only counts and prints, so a build runs on after an error and callers
 * may ignore the returned bool.
 */
#include "assets.h"

#include <cstdio>
#include <filesystem>

#include "image.h"

namespace assets {

DataFolder::DataFolder(std::string root) : base_(std::move(root) + "/lexidome") {}

// The extension starts at the first dot, so "a.b.spr" gives "b.spr". Only the folder is
// lower-cased: "IFACEPC.SPR" becomes spr/IFACEPC.SPR. A name ending in its only dot gives "", like
// one without a dot.
std::string DataFolder::FolderFor(const std::string& fileName) {
    const size_t dot = fileName.find('.');
    if (dot == std::string::npos) return "";
    std::string ext = fileName.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == "wav") return "snd";
    if (ext == "daw") return "dat";
    return ext;
}

std::string DataFolder::PathOf(const std::string& fileName) const {
    const std::string folder = FolderFor(fileName);
    return folder.empty() ? base_ + "/" + fileName : base_ + "/" + folder + "/" + fileName;
}

namespace {

bool WriteFile(DataFolder* out, const std::string& path, const uint8_t* bytes, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written beside and renamed, so an interrupted build leaves no half file.
    const std::string temp = path + ".part";
    // The rename runs only after a complete write, and it resets ec, so an earlier folder error
    // does not linger.
    if (!WriteBytes(temp, bytes, size) || (std::filesystem::rename(temp, path, ec), ec)) {
        out->Fail("cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace

bool DataFolder::Write(const std::string& fileName, const uint8_t* bytes, size_t size) {
    return WriteFile(this, PathOf(fileName), bytes, size);
}

// Skips FolderFor, so an extension does not move the file into a subfolder.
bool DataFolder::WriteTop(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    return WriteFile(this, base_ + "/" + fileName, bytes.data(), bytes.size());
}

bool DataFolder::Write(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    return Write(fileName, bytes.data(), bytes.size());
}

bool DataFolder::Write(const std::string& fileName, const std::string& text) {
    return Write(fileName, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void DataFolder::Fail(const std::string& what) {
    ++failures_;
    std::fprintf(stderr, "mkassets: %s\n", what.c_str());
}

void DataFolder::Note(const std::string& what) { std::printf("  %s\n", what.c_str()); }

}  // namespace assets
