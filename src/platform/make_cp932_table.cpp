// Writes the code page 932 decoding table as a C++ header, asking the system's iconv what every
// byte and every pair of bytes decodes to: iconv stays the one source of the characters.
//   make_cp932_table OUTPUT
// It stops with a message, writing nothing, where iconv does something the table cannot say.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The system code page's own table gives characters to five bytes that iconv leaves without
// one; files written on that system read back with them.
struct Override {
    unsigned char byte;
    char16_t character;
};
constexpr std::array<Override, 5> systemCodePageOverrides{{
    {0x80, 0x0080},
    {0xA0, 0xF8F0},
    {0xFD, 0xF8F1},
    {0xFE, 0xF8F2},
    {0xFF, 0xF8F3},
}};

// In the table of single bytes: the byte begins a two-byte character. In the table of pairs:
// the two bytes make no character. A noncharacter, so no real character can stand for either.
constexpr char16_t noCharacter = 0xFFFF;
constexpr char16_t replacementCharacter = 0xFFFD;

[[noreturn]] void fail(const char *what, unsigned first, int second = -1) {
    if (second < 0)
        std::fprintf(stderr, "make_cp932_table: byte %02X: %s\n", first, what);
    else
        std::fprintf(stderr, "make_cp932_table: bytes %02X %02X: %s\n", first, second, what);
    std::exit(1);
}

// What iconv makes of some bytes: the characters up to where it stopped, and why it stopped.
struct Conversion {
    std::u16string characters;
    size_t consumed = 0;
    int error = 0; // 0, EILSEQ (a sequence that does not decode) or EINVAL (one cut off)
};

class Iconv {
public:
    Iconv() : handle(iconv_open("UTF-16LE", "CP932")) {
        if (handle == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "make_cp932_table: iconv has no CP932\n");
            std::exit(1);
        }
    }
    ~Iconv() { iconv_close(handle); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    Conversion convert(std::vector<unsigned char> bytes) {
        std::array<unsigned char, 16> output{};
        char *in = reinterpret_cast<char *>(bytes.data());
        size_t inLeft = bytes.size();
        char *out = reinterpret_cast<char *>(output.data());
        size_t outLeft = output.size();
        Conversion result;
        if (iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            result.error = errno;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        result.consumed = bytes.size() - inLeft;
        for (size_t i = 0; i + 1 < output.size() - outLeft; i += 2)
            result.characters += static_cast<char16_t>(output[i] | output[i + 1] << 8);
        return result;
    }

private:
    iconv_t handle;
};

struct Table {
    std::array<char16_t, 256> single{};
    std::array<unsigned char, 256> leadRow{};
    std::vector<std::array<char16_t, 256>> pairs;
};

char16_t overrideOf(unsigned byte) {
    for (const Override &o : systemCodePageOverrides)
        if (o.byte == byte)
            return o.character;
    return replacementCharacter;
}

bool isOverridden(unsigned byte) { return overrideOf(byte) != replacementCharacter; }

char16_t checked(char16_t character, unsigned first, int second = -1) {
    if (character == noCharacter)
        fail("decodes to U+FFFF, which the table keeps for its own use", first, second);
    return character;
}

// A byte alone is a character, the start of a two-byte one, or nothing; and what it is must not
// depend on the byte after it, which this checks against every possible next byte.
void addSingle(Iconv &iconv, Table &table, unsigned byte) {
    const Conversion alone = iconv.convert({static_cast<unsigned char>(byte)});
    if (alone.error == 0 && alone.consumed == 1 && alone.characters.size() == 1) {
        if (isOverridden(byte))
            fail("has a character in iconv now: its override must go", byte);
        table.single[byte] = checked(alone.characters[0], byte);
        for (unsigned next = 0; next < 256; ++next) {
            const Conversion both =
                iconv.convert({static_cast<unsigned char>(byte), static_cast<unsigned char>(next)});
            if (both.consumed == 0 || both.characters.empty() ||
                both.characters[0] != alone.characters[0])
                fail("decodes otherwise before this byte", byte, static_cast<int>(next));
        }
        return;
    }
    if (alone.error == EILSEQ && alone.consumed == 0) {
        table.single[byte] = overrideOf(byte);
        for (unsigned next = 0; next < 256; ++next)
            if (iconv.convert({static_cast<unsigned char>(byte), static_cast<unsigned char>(next)})
                    .consumed != 0)
                fail("decodes before this byte but not alone", byte, static_cast<int>(next));
        return;
    }
    if (alone.error != EINVAL || alone.consumed != 0 || isOverridden(byte))
        fail("is neither a character, nor a lead byte, nor invalid", byte);
    table.single[byte] = noCharacter;
    table.leadRow[byte] = static_cast<unsigned char>(table.pairs.size());
    std::array<char16_t, 256> &row = table.pairs.emplace_back();
    for (unsigned trail = 0; trail < 256; ++trail) {
        const Conversion pair =
            iconv.convert({static_cast<unsigned char>(byte), static_cast<unsigned char>(trail)});
        const int second = static_cast<int>(trail);
        if (pair.error == 0 && pair.consumed == 2 && pair.characters.size() == 1)
            row[trail] = checked(pair.characters[0], byte, second);
        else if (pair.error == EILSEQ && pair.consumed == 0)
            row[trail] = noCharacter;
        else
            fail("neither make one character nor fail at the first", byte, second);
    }
}

template <typename Values> void writeValues(std::FILE *out, const Values &values) {
    for (size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s0x%04X,%s", i % 12 == 0 ? "    " : "",
                     static_cast<unsigned>(values[i]),
                     i % 12 == 11 || i + 1 == values.size() ? "\n" : " ");
}

void write(std::FILE *out, const Table &table) {
    std::fprintf(
        out, R"(// Made at build time by make_cp932_table from the system's iconv: not to be edited.
#pragma once

#include <array>
#include <cstdint>

namespace cp932::table {

// In `single`: the byte begins a two-byte character, looked up in `pairs`. In `pairs`: the two
// bytes make no character, and the first alone becomes U+FFFD.
inline constexpr char16_t noCharacter = 0x%04X;

// What each byte decodes to on its own; U+FFFD where it decodes to nothing.
inline constexpr std::array<char16_t, 256> single{
)",
        static_cast<unsigned>(noCharacter));
    writeValues(out, table.single);
    std::fprintf(out, "};\n\n// The row of `pairs` of each lead byte.\n"
                      "inline constexpr std::array<std::uint8_t, 256> leadRow{\n");
    writeValues(out, table.leadRow);
    std::fprintf(out,
                 "};\n\n// What each lead byte decodes to with each byte after it.\n"
                 "inline constexpr std::array<std::array<char16_t, 256>, %zu> pairs{{\n",
                 table.pairs.size());
    for (const std::array<char16_t, 256> &row : table.pairs) {
        std::fprintf(out, "{{\n");
        writeValues(out, row);
        std::fprintf(out, "}},\n");
    }
    std::fprintf(out, "}};\n\n} // namespace cp932::table\n");
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cp932_table OUTPUT\n");
        return 2;
    }
    Iconv iconv;
    Table table;
    for (unsigned byte = 0; byte < 256; ++byte)
        addSingle(iconv, table, byte);
    const std::string temporary = std::string(argv[1]) + ".part";
    std::FILE *out = std::fopen(temporary.c_str(), "w");
    if (!out) {
        std::perror(temporary.c_str());
        return 1;
    }
    write(out, table);
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
