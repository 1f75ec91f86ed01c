// The definition files: the tree of "clues.dat" over the strings of
// "strings.dat", read (and, in the building mode, written) one record at a
// time through the host's files.
#include "kivra/defines.h"

#include <cstring>

#include "kivra/kvrassert.h"
#include "kivra/kvrdefs.h"
#include "kivra/kvrhost.h"

#define KIVRA_MODULE "DEFINES"
#ifndef FALSE
#define FALSE 0
#endif

patricia_struct clues_index;
patricia_struct* clues;
int32_t clues_file;
int32_t string_file;
int32_t allocated;
char wordbytes[256];

namespace {

constexpr int32_t kRecordSize = 24;
constexpr int32_t kChunk = 256;  // strings are read in pieces of this size

int32_t building;      // the files were opened by initialize_defines(1)
int32_t clues_size;    // bytes of clues.dat in whole records
int32_t strings_size;  // bytes of strings.dat

// Every writing function starts here: outside the building mode the program
// stops.
void writer_only() {
    if (!building)
        KIVRA_ASSERT(FALSE);
}

bool read_at(int32_t file, int64_t position, char* into, int32_t count) {
    if (position < 0 || position > INT32_MAX || !gKivraHost.SetCoreFilePosition ||
        !gKivraHost.SetCoreFilePosition(file, static_cast<int32_t>(position), 1))
        return false;
    int32_t amount = count;
    return gKivraHost.ReadFromCoreFile(file, into, &amount) && amount == count;
}

void write_at(int32_t file, int32_t position, const char* from, int32_t count) {
    int32_t amount = count;
    bool ok = gKivraHost.SetCoreFilePosition && gKivraHost.WriteToCoreFile &&
              gKivraHost.SetCoreFilePosition(file, position, 1) &&
              gKivraHost.WriteToCoreFile(file, from, &amount);
    KIVRA_ASSERT(ok AND amount EQ count);
}

bool string_offset_ok(int64_t offset) {
    return offset >= static_cast<int64_t>(sizeof(STRING_INDEX)) && offset < strings_size;
}

enum StringRead { kStringBad = 0, kStringWhole = 1, kStringCut = 2 };

// Reads the string that starts at offset into buffer (size bytes), always
// terminating it: whole, cut to size - 1 characters, or bad (it runs into
// the end of the file, or a read fails).
StringRead read_string(int64_t offset, char* buffer, int32_t size) {
    const uint64_t i = offset < 0 ? 0 : static_cast<uint64_t>(offset);
    KIVRA_ASSERT(i >= sizeof(STRING_INDEX));
    buffer[0] = 0;
    int32_t n = 0;
    int64_t at = offset;
    while (n < size - 1) {
        int64_t want = size - 1 - n;
        if (want > kChunk)
            want = kChunk;
        if (want > strings_size - at)
            want = strings_size - at;
        if (want <= 0 || !read_at(string_file, at, buffer + n, static_cast<int32_t>(want))) {
            buffer[n] = 0;
            return kStringBad;
        }
        const void* zero = std::memchr(buffer + n, 0, static_cast<size_t>(want));
        if (zero)
            return kStringWhole;
        n += static_cast<int32_t>(want);
        at += want;
    }
    buffer[size - 1] = 0;
    return kStringCut;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int32_t get32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

void put32(char* p, int64_t value) {
    const auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

void write_record(const link_struct* node) {
    char record[kRecordSize];
    put32(record + 0, node->left);
    put32(record + 4, node->right);
    put32(record + 8, node->key);
    put32(record + 12, node->data);
    put32(record + 16, node->index);
    put32(record + 20, node->patricia_ref);
    write_at(clues_file, node->patricia_ref, record, kRecordSize);
    if (node->patricia_ref + kRecordSize > clues_size)
        clues_size = node->patricia_ref + kRecordSize;
}

link_struct* new_block() {
    auto* node = static_cast<link_struct*>(gKivraHost.GetLxdMem(sizeof(link_struct)));
    if (node) {
        std::memset(node, 0, sizeof *node);
        ++allocated;
    }
    return node;
}

void close_files() {
    if (string_file)
        gKivraHost.CloseCoreFile(string_file);
    if (clues_file)
        gKivraHost.CloseCoreFile(clues_file);
    string_file = clues_file = 0;
}

}  // namespace

int32_t string_equal(patricia_value_t stored, patricia_value_t word) {
    char buffer[256];
    if (!string_offset_ok(stored) || read_string(stored, buffer, LENGTH(buffer)) != kStringWhole)
        return 0;
    const char* w = reinterpret_cast<const char*>(word);
    for (int32_t k = 0;; ++k) {
        if (lower(buffer[k]) != lower(w[k]))
            return 0;
        if (buffer[k] == 0)
            return 1;
    }
}

// Bit n of a word is bit n mod 8 of its lower-cased byte n / 8; every bit
// from the terminating zero on is 0.
int32_t string_bits(patricia_value_t word, int32_t n) {
    if (n < 0)
        return 0;
    const char* w = reinterpret_cast<const char*>(word);
    for (int32_t k = 0; k < n / 8; ++k)
        if (w[k] == 0)
            return 0;
    return (static_cast<unsigned char>(lower(w[n / 8])) >> (n % 8)) & 1;
}

// An empty index, or one that is not a whole number of records, cannot be
// read; only the building mode makes the head of an empty one.
patricia_struct* patricia_init(patricia_struct* tree) {
    int32_t size = 0;
    gKivraHost.GetCoreFileSize(clues_file, &size);
    if (size < 0 || size % kRecordSize != 0 || (size == 0 && !building))
        return nullptr;
    clues_size = size;
    tree->count = size / kRecordSize;
    if (tree->count == 0) {
        link_struct* n = tree->new_link(tree);
        tree->save_link(n, 1);
    }
    tree->head = 0;
    return tree;
}

link_struct* patricia_new_link(patricia_struct*) {
    writer_only();
    link_struct* node = new_block();
    KIVRA_ASSERT(node);
    node->left = node->right = clues_size;
    node->patricia_ref = clues_size;
    write_record(node);
    return node;
}

link_struct* patricia_get_link(patricia_ref_t ref) {
    if (ref < 0 || ref % kRecordSize != 0 || ref > clues_size - kRecordSize)
        return nullptr;
    unsigned char record[kRecordSize];
    if (!read_at(clues_file, ref, reinterpret_cast<char*>(record), kRecordSize))
        return nullptr;
    const int32_t key = get32(record + 8), data = get32(record + 12), index = get32(record + 16);
    // The building mode reads the head before it holds a key.
    if (!(string_offset_ok(key) || (building && key == 0)) ||
        !(string_offset_ok(data) || data == 0) || index < 0)
        return nullptr;
    link_struct* node = new_block();
    if (!node)
        return nullptr;
    node->left = get32(record + 0);
    node->right = get32(record + 4);
    node->key = key;
    node->data = data;
    node->index = index;
    node->patricia_ref = static_cast<int32_t>(ref);
    return node;
}

patricia_ref_t patricia_get_ref(link_struct* link) {
    KIVRA_ASSERT(link);
    return link->patricia_ref;
}

void patricia_save_link(link_struct* node, int32_t changed) {
    if (!node)
        return;
    if (changed) {
        writer_only();
        write_record(node);
    }
    --allocated;
    gKivraHost.FreeLxdMem(node);
}

void patricia_free_link(patricia_struct*, link_struct* node) {
    KIVRA_ASSERT(allocated > 0);
    --allocated;
    gKivraHost.FreeLxdMem(node);
}

patricia_value_t patricia_copy_key(patricia_value_t key) {
    return save_definition(reinterpret_cast<const char*>(key));
}

patricia_value_t patricia_get_data(patricia_value_t key) {
    if (string_offset_ok(key))
        read_string(key, wordbytes, LENGTH(wordbytes));
    else
        wordbytes[0] = 0;
    KIVRA_ASSERT(strlen(wordbytes) < LENGTH(wordbytes));
    return reinterpret_cast<patricia_value_t>(wordbytes);
}

int32_t save_definition(const char* text) {
    writer_only();
    const auto length = static_cast<int32_t>(std::strlen(text)) + 1;
    const int32_t at = strings_size;
    write_at(string_file, at, text, length);
    strings_size += length;
    return at;
}

int32_t initialize_defines(int32_t flag) {
    building = flag != 0;
    const int32_t perms = building ? 3 : 1;
    clues = nullptr;
    clues_file = string_file = 0;
    if (!gKivraHost.SetCoreFilePosition ||
        !gKivraHost.OpenLxdFile("strings.dat", &string_file, perms, 0)) {
        string_file = 0;
        building = 0;
        return 0;
    }
    strings_size = 0;
    gKivraHost.GetCoreFileSize(string_file, &strings_size);
    // Room for the header and, to be read, at least one string.
    const bool stringsOk = building ? strings_size >= static_cast<int32_t>(sizeof(STRING_INDEX))
                                    : strings_size > static_cast<int32_t>(sizeof(STRING_INDEX));
    if (!stringsOk || !gKivraHost.OpenLxdFile("clues.dat", &clues_file, perms, 0)) {
        clues_file = 0;
        close_files();
        building = 0;
        return 0;
    }
    clues = patricia_new(&clues_index, patricia_init, string_equal, string_bits, 0,
                         patricia_get_link, patricia_new_link, patricia_get_ref, patricia_save_link,
                         patricia_copy_key, nullptr, patricia_free_link, patricia_get_data,
                         nullptr);
    if (!clues) {
        close_files();
        building = 0;
        return 0;
    }
    return 1;
}

// The tree is let go before the files close: releasing it loads the head.
void close_defines() {
    if (clues)
        patricia_delete(clues);
    clues = nullptr;
    close_files();
    building = 0;
    KIVRA_ASSERT(allocated == 0);
}

int32_t get_definition(const char* word, char* def) {
    if (initialize_defines(0) != 1)
        return -1;
    const patricia_value_t d = patricia_test(clues, reinterpret_cast<patricia_value_t>(word));
    int32_t found = 0;
    if (d != 0) {
        found = read_string(d, def, kDefinitionBufferSize) != kStringBad ? 1 : 0;
        if (!found)
            def[0] = 0;
    }
    close_defines();
    return found;
}
