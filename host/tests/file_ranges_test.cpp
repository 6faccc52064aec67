/*
 * Checks the argument parsers for reading ranges of a file and for copying ranges out to files,
 * then the bounds check and the checksum that go with them. JSON text goes through read_of or
 * copy_of, which parse it and build the command arguments as a call would. Accepted input is
 * compared value by value, at the limits too; refused input is compared by its full message
 * through refusal. The messages name the command, the argument and the index of the failing item,
 * so a change of wording breaks these tables.
 */
#include "file_batch.hpp"
#include "file_ranges.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace qm {
namespace {

using nlohmann::json;

// The largest offset or length an argument can carry, and the value that makes a careless offset +
// length wrap.
constexpr uint64_t kLargest = std::numeric_limits<uint64_t>::max();

// Takes a callable so that reads and copies share it. An exception other than ArgumentError is not
// caught and fails the test.
std::string refusal(const std::function<void()>& parse) {
    try {
        parse();
    } catch (const ArgumentError& e) {
        return e.what();
    }
    return "accepted";
}

// Arguments as the bridge hands them over: parsed from the page's JSON text.
std::vector<ByteRange> read_of(const std::string& text) {
    // JSON numbers keep their kind here: 1 is an integer and 1.0 a floating-point value, a
    // difference the refusal tables depend on.
    const json args = json::parse(text);
    return ranges_to_read(CommandArgs("plugin:fs|read_ranges", args));
}

// The command name given here appears at the start of every expected message for copies.
std::vector<RangeCopy> copy_of(const std::string& text) {
    const json args = json::parse(text);
    return ranges_to_copy(CommandArgs("plugin:fs|copy_ranges", args));
}

// A list of `count` copies of `item`, as JSON text.
std::string repeated(const std::string& item, size_t count) {
    std::string list = "[";
    for (size_t i = 0; i < count; ++i) list += (i ? "," : "") + item;
    return list + "]";
}

TEST(FileRanges, ReadsTheRangesInTheOrderGiven) {
    // The lengths 3 + 0 + 0 + 67108861 come to exactly 67108864, the most one read may ask for.
    // Empty ranges are kept in the result, even at the largest offset, since parsing knows nothing
    // of the file's size.
    const auto ranges = read_of(R"({"path": "/p/pack.zip", "ranges": [[7, 3], [0, 0], [18446744073709551615, 0], [2, 67108861]]})");
    ASSERT_EQ(ranges.size(), 4u);
    const std::pair<uint64_t, uint64_t> expected[] = {{7, 3}, {0, 0}, {kLargest, 0}, {2, kMostReadBytes - 3}};
    for (size_t i = 0; i < ranges.size(); ++i)
        EXPECT_EQ(std::make_pair(ranges[i].offset, ranges[i].length), expected[i]) << i;
    // The greatest number of ranges passes as well. At one byte each they total 65536 bytes, far
    // below the byte cap, so only the count is at its limit.
    EXPECT_EQ(read_of(R"({"ranges": )" + repeated("[1, 1]", kMostReadRanges) + "}").size(), kMostReadRanges);
}

TEST(FileRanges, RefusesReadsThatAreNotAListOfRanges) {
    // The quoted argument name is left open, so a case can close it at once or first add an index
    // such as [1].
    const std::string ranges = R"(plugin:fs|read_ranges: argument "ranges)";
    const std::string shape = "must be [offset, length], whole numbers of zero or more";
    const std::string too_much = ranges + "\" add up to more than 67108864 bytes";
    // A null argument counts as missing, not as a wrong type. 1.0 and 1e3 are refused although
    // their values are whole, because JSON parsing makes them floating-point; 18446744073709551616
    // is one past the 64-bit range and is refused likewise. A bad item after good ones must be
    // reported under its own index.
    const std::pair<std::string, std::string> cases[] = {
        {R"({})", ranges + "\" is missing"},
        {R"({"ranges": null})", ranges + "\" is missing"},
        {R"({"ranges": "0,1"})", ranges + "\" must be a list of ranges"},
        {R"({"ranges": {"0": 1}})", ranges + "\" must be a list of ranges"},
        {R"({"ranges": []})", ranges + "\" must not be empty"},
        {R"({"ranges": )" + repeated("[0, 0]", kMostReadRanges + 1) + "}", ranges + "\" names more than 65536 ranges"},
        {R"({"ranges": [[0, 1], 5]})", ranges + "[1]\" " + shape},
        {R"({"ranges": [[0, 1], [0, 1], [0, 1], [-1, 1]]})", ranges + "[3]\" " + shape},
        {R"({"ranges": [[0, -1]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [[0.5, 1]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [[0, 1.0]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [[0, 1e3]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [["0", 1]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [[0, null]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [null]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [[0]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [[0, 1, 2]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [{"offset": 0, "length": 1}]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [[0, 18446744073709551616]]})", ranges + "[0]\" " + shape},
        {R"({"ranges": [[0, 67108865]]})", too_much},
        {R"({"ranges": [[0, 67108864], [0, 1]]})", too_much},
        // Lengths whose sum wraps around to a small number.
        {R"({"ranges": [[0, 1], [0, 18446744073709551615]]})", too_much},
    };
    // The text shown on failure is cut to 200 characters, as one case holds 65537 ranges.
    for (const auto& [args, expected] : cases) EXPECT_EQ(refusal([&] { read_of(args); }), expected) << args.substr(0, 200);
}

TEST(FileRanges, ReadsTheFilesToCopyInTheOrderGiven) {
    // The second file sits at the top of its fields: the largest 64-bit offset and the largest
    // 32-bit checksum. Its length, 512 MiB, is well over the 64 MiB cap on reads, which does not
    // apply to copies.
    const auto copies = copy_of(R"({"fromPath": "/p/pack.zip", "files": [
        {"path": "/p/a.png", "offset": 30, "length": 0, "crc32": 0},
        {"path": "/p/b é.ogg", "offset": 18446744073709551615, "length": 536870912, "crc32": 4294967295}]})");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].path, "/p/a.png");
    EXPECT_EQ(std::make_tuple(copies[0].range.offset, copies[0].range.length, copies[0].crc32), std::make_tuple(30u, 0u, 0u));
    EXPECT_EQ(copies[1].path, "/p/b é.ogg");
    EXPECT_EQ(std::make_tuple(copies[1].range.offset, copies[1].range.length, copies[1].crc32),
              std::make_tuple(kLargest, 536870912u, 4294967295u));
    // Without "inflatedLength" the field stays empty, which is different from a given length of 0.
    EXPECT_FALSE(copies[0].inflated_length);
    const std::string one = R"({"path": "/p/a", "offset": 0, "length": 0, "crc32": 0})";
    // The same path 4096 times is accepted: the parser limits the count and does not look for
    // duplicates.
    EXPECT_EQ(copy_of(R"({"files": )" + repeated(one, kMostBatchedFiles) + "}").size(), kMostBatchedFiles);
}

TEST(FileRanges, ReadsHowFarADeflatedCopyInflates) {
    // Takes in both ends of the allowed range. The 0 must arrive as a value and not as an absent
    // field, or an empty deflated file would look like a plain copy.
    const auto copies = copy_of(R"({"files": [
        {"path": "/p/a.png", "offset": 30, "length": 9, "crc32": 1, "inflatedLength": 0},
        {"path": "/p/b.png", "offset": 30, "length": 9, "crc32": 1, "inflatedLength": 268435456}]})");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].inflated_length, std::optional<uint64_t>(0));
    EXPECT_EQ(copies[1].inflated_length, std::optional<uint64_t>(kMostInflatedBytes));
    const std::string inflated = R"(plugin:fs|copy_ranges: argument "files[0].inflatedLength" )";
    auto one = [](const std::string& value) {
        return R"({"files": [{"path": "/p/a", "offset": 0, "length": 1, "crc32": 0, "inflatedLength": )" + value + "}]}";
    };
    // The cap is inclusive: 268435456 passes above and 268435457 is refused here. Numbers that are
    // whole but too large get the message about the limit, the others the one about the form.
    const std::pair<std::string, std::string> cases[] = {
        {one("-1"), inflated + "must be a whole number of zero or more"},
        {one("1.5"), inflated + "must be a whole number of zero or more"},
        {one(R"("9")"), inflated + "must be a whole number of zero or more"},
        {one("268435457"), inflated + "is more than 268435456 bytes"},
        {one("18446744073709551615"), inflated + "is more than 268435456 bytes"},
    };
    for (const auto& [args, expected] : cases) EXPECT_EQ(refusal([&] { copy_of(args); }), expected) << args;
}

TEST(FileRanges, RefusesCopiesThatAreNotAListOfFiles) {
    // Left open like the prefix for reads, so cases can add an index and a field name, as in
    // files[0].offset.
    const std::string files = R"(plugin:fs|copy_ranges: argument "files)";
    const std::string whole = "must be a whole number of zero or more";
    const std::string crc = "must be a whole number from 0 to 4294967295";
    // One file with `fields` after its path, as JSON text.
    auto one = [](const std::string& fields) { return R"({"files": [{"path": "/p/a", )" + fields + "}]}"; };
    const std::string good = R"({"path": "/p/a", "offset": 0, "length": 0, "crc32": 0})";
    // A bad second entry after a good first one shows that the index follows the failing file. The
    // checksum has a message of its own that states its range, given for 4294967296 and -1, and
    // for 7.5 too, where offset and length would get the general one.
    const std::pair<std::string, std::string> cases[] = {
        {R"({})", files + "\" is missing"},
        {R"({"files": null})", files + "\" is missing"},
        {R"({"files": {"path": "/p/a"}})", files + "\" must be a list of files"},
        {R"({"files": []})", files + "\" must not be empty"},
        {R"({"files": )" + repeated(good, kMostBatchedFiles + 1) + "}", files + "\" names more than 4096 files"},
        {R"({"files": [)" + good + R"(, "/p/b"]})", files + "[1]\" must be an object"},
        {R"({"files": [)" + good + R"(, {"offset": 0, "length": 0, "crc32": 0}]})", files + "[1].path\" is missing"},
        {R"({"files": [{"path": 5, "offset": 0, "length": 0, "crc32": 0}]})", files + "[0].path\" must be text"},
        {one(R"("length": 1, "crc32": 0)"), files + "[0].offset\" is missing"},
        {one(R"("offset": null, "length": 1, "crc32": 0)"), files + "[0].offset\" is missing"},
        {one(R"("offset": -1, "length": 1, "crc32": 0)"), files + "[0].offset\" " + whole},
        {one(R"("offset": 1.5, "length": 1, "crc32": 0)"), files + "[0].offset\" " + whole},
        {one(R"("offset": "1", "length": 1, "crc32": 0)"), files + "[0].offset\" " + whole},
        {one(R"("offset": 0, "length": -2, "crc32": 0)"), files + "[0].length\" " + whole},
        {one(R"("offset": 0, "length": 2.0, "crc32": 0)"), files + "[0].length\" " + whole},
        {one(R"("offset": 0, "length": 1)"), files + "[0].crc32\" is missing"},
        {one(R"("offset": 0, "length": 1, "crc32": null)"), files + "[0].crc32\" is missing"},
        {one(R"("offset": 0, "length": 1, "crc32": 4294967296)"), files + "[0].crc32\" " + crc},
        {one(R"("offset": 0, "length": 1, "crc32": -1)"), files + "[0].crc32\" " + crc},
        {one(R"("offset": 0, "length": 1, "crc32": 7.5)"), files + "[0].crc32\" " + crc},
    };
    for (const auto& [args, expected] : cases) EXPECT_EQ(refusal([&] { copy_of(args); }), expected) << args.substr(0, 200);
}

TEST(FileRanges, ARangeLiesWithinTheFileOnlyWhenItEndsByItsEnd) {
    // An empty range may sit right at the end, offset 10 of 10, but not past it, offset 11 of 10.
    // For the wrapping rows, 18446744073709551615 + 2 comes out as 1 in 64 bits, which a plain sum
    // compared with 10 would let through.
    const std::tuple<uint64_t, uint64_t, uint64_t, bool> cases[] = {
        {0, 0, 0, true},          {0, 10, 10, true},        {9, 1, 10, true},   {10, 0, 10, true},
        {10, 1, 10, false},       {11, 0, 10, false},       {0, 11, 10, false}, {5, 6, 10, false},
        // offset + length wraps around to a small number
        {kLargest, 2, 10, false}, {2, kLargest, 10, false}, {kLargest, 0, kLargest, true},
    };
    for (const auto& [offset, length, size, within] : cases)
        EXPECT_EQ(lies_within({offset, length}, size), within) << offset << "+" << length << " of " << size;
}

TEST(FileRanges, ChecksumsAreTheOnesZipRecords) {
    const std::string check = "123456789";
    // 0xCBF43926 is the standard check value of CRC-32 for the digits 1 to 9, so it pins down
    // polynomial, bit order and final inversion together.
    EXPECT_EQ(crc32_of({reinterpret_cast<const uint8_t*>(check.data()), check.size()}), 0xCBF43926u);
    // No bytes give 0, which is also what an empty entry records.
    EXPECT_EQ(crc32_of({}), 0u);
    // Summed piece by piece, as a copy streams its range.
    const std::span<const uint8_t> bytes{reinterpret_cast<const uint8_t*>(check.data()), check.size()};
    // The checksum of "1234" is passed in as the start for "56789" and must give the value of the
    // whole. Any split has to work, since pieces end wherever a buffer does.
    EXPECT_EQ(crc32_of(bytes.subspan(4), crc32_of(bytes.first(4))), 0xCBF43926u);
}

}  // namespace
}  // namespace qm
