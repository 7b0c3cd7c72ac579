// The archive file format as the component writes it: the layout byte for byte, what the CRC
// covers, raw against compressed members, the registry's compression.
#include <gtest/gtest.h>

#include <random>

#include "apoio/ApoioTestes.h"
#include "apoio/ArchiveBuilder.h"
#include "archive/ZLIBArchive.h"

namespace quenvara {
namespace {

using teste::ArchiveBuilder;
using teste::Crc;
using teste::EscreveArquivo;
using teste::FailureText;
using teste::LeArquivo;
using teste::PastaTemporaria;
using teste::RawEntry;
using teste::U32;
using teste::ZlibStream;

// Packs small files with the component and compares the archive it writes, byte for byte, with one
// assembled from the test helpers. Pack writes the inputs to a temporary folder and adds them in
// order; the tests then read the archive as plain bytes or reopen it, some through EntryOf. The
// layout they hold to is member data, then a registry of 532-byte entries, then a 36-byte trailer
// that starts with the CRC of the bytes before it. Other tests bend single bytes to show which of
// them that CRC guards, or build archives by hand that the component must still read.
constexpr std::string_view kCorrupted = "The archive file appears to be corrupted";

// The standard fixes the output of mt19937 for a given seed, so a seed stands for the same bytes
// on each platform and run. Noise of this kind does not shrink under zlib, which is what the
// raw-storage cases need.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// The line number runs from 0 to 6 and starts again, so the text repeats itself every seven lines
// and its zlib stream comes out much shorter. A line is 39 bytes long, so 40 lines give 1560.
std::string TextLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "REVOLVER;TAURUS;RT 85;.38 SPL;linha " + std::to_string(i % 7) + "\r\n";
    }
    return text;
}

// Packs files (name, bytes) into a new archive with the component.
void Pack(const std::filesystem::path& archive, const std::filesystem::path& folder,
          const std::vector<std::pair<std::string, std::string>>& files,
          TFileCompressionLevel level = fcDefault) {
    TZLBArchive zip;
    // The level has to be set before the first AddFile, since members are compressed as they are
    // added.
    zip.CompressionLevel = level;
    zip.CreateArchive(archive);
    for (const auto& [name, bytes] : files) {
        // AddFile takes a path, so the bytes must be on disk first. The order of the list becomes
        // the order of the entries in the registry.
        EscreveArquivo(folder / name, bytes);
        zip.AddFile(folder / name);
    }
    zip.CloseArchive();
}

TArchiveEntry EntryOf(const std::filesystem::path& archive, int index) {
    TZLBArchive zip;
    zip.OpenArchive(archive);
    TArchiveEntry entry;
    zip.GetEntry(index, entry);
    return entry;
}

// Two members, paths not saved: "temp.1" compresses, "temp.2" does not.
struct WorkedExample {
    std::string temp1 = TextLines(40).substr(0, 1000);
    std::string temp2 = "0123456789";
};

TEST(ArchiveFormat, WorkedExampleByteForByte) {
    PastaTemporaria folder;
    const WorkedExample example;
    ASSERT_EQ(example.temp1.size(), 1000u);
    Pack(folder / "temp.0", folder.Caminho(),
         {{"temp.1", example.temp1}, {"temp.2", example.temp2}});

    const std::string stream1 = ZlibStream(example.temp1);
    ASSERT_LT(stream1.size(), 1000u);
    const auto size1 = static_cast<std::int32_t>(stream1.size());
    // The fields after the two texts are size, stored size, data offset, CRC, raw flag and level.
    // The first member is a stream at level 2 from offset 0; the second is kept raw, so its two
    // sizes are both 10, its level is 0 and it starts where the first stream ends.
    const RawEntry entry0{"temp.1", "", 1000, size1, 0, Crc(example.temp1), 0, 2};
    const RawEntry entry1{"temp.2", "", 10, 10, size1, Crc(example.temp2), 1, 0};
    // The entries are joined first and compressed as one stream, not one stream per entry.
    const std::string registry = ZlibStream(entry0.Bytes() + entry1.Bytes());
    const std::string body = stream1 + example.temp2 + registry;
    // Trailer fields in order: CRC of the body at 0, entry count at 4, format mark at 8, registry
    // size at 12 and registry offset at 16. The offset is size1 + 10 because the registry follows
    // the two members directly.
    std::string trailer = U32(Crc(body)) + U32(2) + U32(1) +
                          U32(static_cast<std::uint32_t>(registry.size())) +
                          U32(static_cast<std::uint32_t>(size1 + 10));
    // Byte 20 says that the registry is compressed; 15 zero bytes then fill the trailer up to 20 +
    // 1 + 15 = 36.
    trailer += '\x01';
    trailer += std::string(15, '\0');

    const std::string written = LeArquivo(folder / "temp.0");
    EXPECT_EQ(written.size(), stream1.size() + 10 + registry.size() + 36);
    EXPECT_EQ(written, body + trailer);
}

TEST(ArchiveFormat, EveryByteBeforeTheTrailerAndTheCrcIsCovered) {
    PastaTemporaria folder;
    const WorkedExample example;
    Pack(folder / "temp.0", folder.Caminho(),
         {{"temp.1", example.temp1}, {"temp.2", example.temp2}});
    const std::string good = LeArquivo(folder / "temp.0");
    const std::size_t trailer = good.size() - 36;

    TZLBArchive zip;
    // The loop runs over the body and the four CRC bytes at the start of the trailer. Flipping one
    // bit with 0x20 guarantees a changed byte whatever its value, and the same object is used
    // throughout, so a refused archive must leave it fit for the next opening.
    for (std::size_t at = 0; at < trailer + 4; ++at) {
        std::string bent = good;
        bent[at] = static_cast<char>(bent[at] ^ 0x20);
        EscreveArquivo(folder / "bent", bent);
        ASSERT_EQ(FailureText([&] { zip.OpenArchive(folder / "bent"); }), kCorrupted)
            << "byte " << at;
        EXPECT_FALSE(zip.IsOpen());
    }
}

TEST(ArchiveFormat, FormatMarkRegistrySizeAndReservedBytesAreNotCovered) {
    PastaTemporaria folder;
    const WorkedExample example;
    Pack(folder / "temp.0", folder.Caminho(),
         {{"temp.1", example.temp1}, {"temp.2", example.temp2}});
    const std::string good = LeArquivo(folder / "temp.0");
    const std::size_t trailer = good.size() - 36;

    // First and last bytes of the format mark (8 to 11) and of the registry size (12 to 15), then
    // the reserved bytes 21 to 35. Count, offset and compression flag are left out because the
    // reader depends on them to find and read the registry.
    std::vector<std::size_t> uncovered = {8, 11, 12, 15};
    for (std::size_t at = 21; at < 36; ++at)
        uncovered.push_back(at);
    for (const std::size_t at : uncovered) {
        std::string bent = good;
        bent[trailer + at] = static_cast<char>(0x5A);
        EscreveArquivo(folder / "bent", bent);
        TZLBArchive zip;
        ASSERT_TRUE(zip.OpenArchive(folder / "bent")) << "trailer byte " << at;
        EXPECT_EQ(zip.FileCount(), 2);
    }
}

// A file of no bytes counts as an archive without members, but from 1 to 35 bytes there is no room
// for the 36-byte trailer. 35 is the longest length that must fail for that reason.
TEST(ArchiveFormat, ShortFiles) {
    PastaTemporaria folder;
    TZLBArchive zip;
    EscreveArquivo(folder / "empty", "");
    EXPECT_TRUE(zip.OpenArchive(folder / "empty"));
    EXPECT_EQ(zip.FileCount(), 0);
    for (const std::size_t size : {1u, 20u, 35u}) {
        EscreveArquivo(folder / "short", std::string(size, '\0'));
        EXPECT_EQ(FailureText([&] { zip.OpenArchive(folder / "short"); }), kCorrupted) << size;
        EXPECT_FALSE(zip.IsOpen());
    }
}

// An input whose zlib stream at the default level is exactly as long as itself.
std::string EqualLengthInput() {
    // The stream of the 64 noise bytes is longer than they are, and a run of one letter adds to
    // the input while hardly adding to the stream, so the two lengths draw together. They can
    // still step past each other without being equal, hence the many seeds. An empty result means
    // that none was found, and the caller asserts against it.
    for (unsigned seed = 0; seed < 50; ++seed) {
        const std::string head = RandomBytes(64, seed);
        for (std::size_t run = 0; run < 200; ++run) {
            std::string candidate = head + std::string(run, 'a');
            if (ZlibStream(candidate).size() == candidate.size()) return candidate;
        }
    }
    return {};
}

TEST(ArchiveFormat, MembersAreStoredRawUnlessTheStreamIsShorter) {
    const std::string equal = EqualLengthInput();
    ASSERT_FALSE(equal.empty()) << "no input found whose stream is as long as itself";
    const std::string text = TextLines(100);

    struct Case {
        const char* what;
        std::string bytes;
        TFileCompressionLevel level;
        int zlibLevel;  // -2: stored raw
    };
    const std::vector<Case> cases = {
        {"empty", "", fcDefault, -2},
        {"incompressible", RandomBytes(300, 7), fcMaximum, -2},
        {"stream exactly as long", equal, fcDefault, -2},
        {"text at fcNone (stored blocks are longer)", text, fcNone, -2},
        {"text at fcFastest", text, fcFastest, 1},
        {"text at fcDefault", text, fcDefault, Z_DEFAULT_COMPRESSION},
        {"text at fcMaximum", text, fcMaximum, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps the files of one level from being mistaken for those
        // of another.
        PastaTemporaria folder;
        // A first member, so that the member under test does not start at offset 0.
        Pack(folder / "a.lst", folder.Caminho(), {{"first", "x"}, {"member", c.bytes}}, c.level);
        const TArchiveEntry entry = EntryOf(folder / "a.lst", 1);
        const std::string archive = LeArquivo(folder / "a.lst");

        EXPECT_EQ(entry.FileSize, static_cast<std::int32_t>(c.bytes.size()));
        EXPECT_EQ(entry.FileCrc, Crc(c.bytes));
        // "x" is one byte and its stream would be longer, so it is stored raw and the member under
        // test starts at 1. The substr below relies on the same offset.
        EXPECT_EQ(entry.DataOffset, 1);
        const std::string stored = archive.substr(1, static_cast<std::size_t>(entry.StoredSize));
        if (c.zlibLevel == -2) {
            EXPECT_EQ(entry.StoredRaw, 1);
            EXPECT_EQ(entry.Level, 0);
            EXPECT_EQ(stored, c.bytes);
        } else {
            EXPECT_EQ(entry.StoredRaw, 0);
            EXPECT_EQ(entry.Level, static_cast<std::uint8_t>(c.level));
            // Comparing with zlib's own output at the expected level shows that the level reached
            // the compressor, which a round trip alone would not show.
            EXPECT_EQ(stored, ZlibStream(c.bytes, c.zlibLevel));
            EXPECT_EQ(teste::Inflated(stored, c.bytes.size()), c.bytes);
        }
    }
}

// The member adds no data, so the registry starts at 0, the same offset as the member. Offset 0 is
// therefore a valid place for a registry.
TEST(ArchiveFormat, EmptyFirstMemberLeavesTheRegistryAtOffsetZero) {
    PastaTemporaria folder;
    Pack(folder / "a.lst", folder.Caminho(), {{"vazio", ""}});
    TZLBArchive zip;
    zip.OpenArchive(folder / "a.lst");
    EXPECT_EQ(zip.Trailer().RegistryOffset, 0);
    TArchiveEntry entry;
    zip.GetEntry(0, entry);
    EXPECT_EQ(entry.StoredSize, 0);
    EXPECT_EQ(entry.FileCrc, 0u);
    EXPECT_EQ(entry.DataOffset, 0);
}

TEST(ArchiveFormat, RegistryAtFcNoneIsStillAZlibStream) {
    PastaTemporaria folder;
    Pack(folder / "a.lst", folder.Caminho(), {{"UF.txt", "SP\r\nRJ\r\n"}, {"x", TextLines(3)}},
         fcNone);
    const std::string archive = LeArquivo(folder / "a.lst");
    const std::size_t trailer = archive.size() - 36;
    const std::uint32_t offset = teste::ReadU32(archive, trailer + 16);
    const std::uint32_t size = teste::ReadU32(archive, trailer + 12);

    EXPECT_EQ(archive[trailer + 20], '\x01');
    EXPECT_EQ(offset + size, trailer);
    const std::string registry = archive.substr(offset, size);
    // 78 01 is the zlib header written at level 0. Unlike members, which are then kept raw, the
    // registry stays a stream although stored blocks make it longer than its entries.
    EXPECT_EQ(static_cast<unsigned char>(registry[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(registry[1]), 0x01);
    // Stored blocks: the entries stand in the stream as they are.
    EXPECT_NE(registry.find("UF.txt"), std::string::npos);
    // Two entries of 532 bytes inflate to 1064. The first begins with the length byte 6, then the
    // six characters of the name.
    EXPECT_EQ(teste::Inflated(registry, 2 * 532).substr(0, 7), std::string("\x06UF.txt"));
}

TEST(ArchiveFormat, EntryTextsAreCutTo255Characters) {
    TArchiveEntry entry;
    entry.FileName = std::string(300, 'n');
    entry.FilePath = std::string(256, 'p');
    const auto bytes = entry.Encode();
    // A text takes 256 bytes: a length byte, then room for 255 characters. The name fills bytes 0
    // to 255 and the path 256 to 511, so a longer text has to be cut or it would run into the next
    // field.
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[255], 'n');
    EXPECT_EQ(bytes[256], 255);
    EXPECT_EQ(bytes[511], 'p');
    const TArchiveEntry decoded = TArchiveEntry::Decode(bytes.data());
    EXPECT_EQ(decoded.FileName, std::string(255, 'n'));
    EXPECT_EQ(decoded.FilePath, std::string(255, 'p'));
}

TEST(ArchiveFormat, BytesAfterATextsLengthAreIgnored) {
    RawEntry raw{"UF.txt", "", 2, 2, 0, Crc("SP"), 1, 0};
    std::string bytes = raw.Bytes();
    // Byte 0 is the length and 1 to 6 hold the name, so 7 is the first unused one. Five bytes
    // replace five, which keeps the later fields in place.
    bytes.replace(7, 5, "LIXO!");  // after the six characters of the name
    EXPECT_EQ(TArchiveEntry::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data())).FileName,
              "UF.txt");
}

TEST(ArchiveFormat, GapsBetweenRegionsReadNormally) {
    ArchiveBuilder builder;
    // Offsets in the entries, not the end of the previous member, decide where data is read, so
    // foreign bytes may stand before, between and after the members.
    builder.data = "lixo";
    builder.Add("a.txt", "primeiro");
    builder.data += "mais lixo entre membros";
    builder.Add("b.txt", TextLines(20));
    builder.data += "lixo antes do registro";
    PastaTemporaria folder;
    EscreveArquivo(folder / "gaps.lst", builder.Build());

    TZLBArchive zip;
    zip.OpenArchive(folder / "gaps.lst");
    zip.ExtractFile(folder.Caminho(), "a.txt");
    zip.ExtractFile(folder.Caminho(), "b.txt");
    EXPECT_EQ(LeArquivo(folder / "a.txt"), "primeiro");
    EXPECT_EQ(LeArquivo(folder / "b.txt"), TextLines(20));
}

TEST(ArchiveFormat, CrcIsTheStandardCrc32) {
    EXPECT_EQ(ArchiveCrc32(0, "", 0), 0u);
    // CBF43926 is the published check value of CRC-32 for these nine digits. The first argument is
    // the CRC so far, 0 at the start, which lets a caller feed data in pieces.
    EXPECT_EQ(ArchiveCrc32(0, "123456789", 9), 0xCBF43926u);
    // Computed in two steps it is the same value.
    EXPECT_EQ(ArchiveCrc32(ArchiveCrc32(0, "1234", 4), "56789", 5), 0xCBF43926u);
}

}  // namespace
}  // namespace quenvara
