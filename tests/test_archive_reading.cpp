// Reading archives: finding members by key, extracting them into streams and folders, and every
// failure the reading operations report.
#include <gtest/gtest.h>

#include "apoio/ApoioTestes.h"
#include "apoio/ArchiveBuilder.h"
#include "archive/ZLIBArchive.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::ArchiveBuilder;
using teste::EscreveArquivo;
using teste::FailureText;
using teste::LeArquivo;
using teste::PastaTemporaria;

// Opens archives built by ArchiveBuilder, sound or bent on purpose, and checks what the component
// finds, extracts or refuses. Most tests go through OpenArchiveFile, which writes the archive to a
// temporary folder and opens it; a test then looks members up by key and extracts them to a folder
// or a memory stream. The failure tests are tables of cases compared with the exact text, and they
// also check what is left behind: whether the archive is still open, which files exist and which
// bytes were written. Names read from the archive get their own cases, as they choose where files
// are written.
constexpr std::int32_t kMaxCount = 2147483647;

// The number runs from 0 to 12 and repeats, so longer lists compress well and the same call
// rebuilds the expected text.
std::string ListText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "CALIBRE " + std::to_string(i % 13) + "\r\n";
    return text;
}

// Four members; the one at index 3 carries a wrong CRC.
ArchiveBuilder FourMembers() {
    ArchiveBuilder builder;
    builder.Add("UF.txt", "SP\r\nRJ\r\n");
    builder.Add("Marcas.txt", ListText(200));
    builder.Add("vazio.txt", "");
    // Add returns a reference to the new entry, so the flipped bit goes into the registry before
    // Build writes it. The archive still opens; the mismatch shows when this member is extracted
    // with CheckCRC on.
    builder.Add("Calibres.txt", ListText(50)).fileCrc ^= 1;
    return builder;
}

// The destination folder is named but not created, so tests that extract into it also rely on
// ExtractFile to make it. The constructor lets a failed opening through as an exception, so
// archives that must be refused are opened in the tests themselves.
struct OpenArchiveFile {
    PastaTemporaria folder;
    fs::path archive = folder / "Listas.lst";
    fs::path dest = folder / "dest";
    TZLBArchive zip;

    explicit OpenArchiveFile(const ArchiveBuilder& builder) {
        EscreveArquivo(archive, builder.Build());
        zip.OpenArchive(archive);
    }
};

TEST(ArchiveReading, OpensAndExtractsEveryMember) {
    OpenArchiveFile open(FourMembers());
    ASSERT_EQ(open.zip.FileCount(), 4);
    open.zip.ExtractFile(open.dest, "Marcas.txt");
    // A member of no bytes must still produce a file, which LeArquivo reads back as empty.
    open.zip.ExtractFile(open.dest, "vazio.txt");
    EXPECT_EQ(LeArquivo(open.dest / "Marcas.txt"), ListText(200));
    EXPECT_EQ(LeArquivo(open.dest / "vazio.txt"), "");

    TArchiveMemoryStream memory;
    EXPECT_TRUE(open.zip.ExtractToStream(0, memory));
    EXPECT_EQ(memory.Bytes(), "SP\r\nRJ\r\n");
}

TEST(ArchiveReading, EmptyNameOpensNothing) {
    OpenArchiveFile open(FourMembers());
    // An empty name is no failure: the call returns false, and the archive that was open before is
    // closed.
    EXPECT_FALSE(open.zip.OpenArchive(""));
    EXPECT_FALSE(open.zip.IsOpen());
}

TEST(ArchiveReading, KeysFoldOnlyAToZ) {
    ArchiveBuilder builder;
    builder.Add("UF.txt", "SP\r\n");
    // CD is the single byte for the capital Í. The lookups below show that it has to match exactly
    // while the plain letters around it may differ in case: ÍNDICE.TXT finds the entry and
    // índice.txt does not.
    builder.Add(std::string("\xCDndice.txt"), "maiúscula"_cp);  // Índice
    OpenArchiveFile open(builder);

    EXPECT_EQ(open.zip.IndexOf("Uf.TXT"), 0);
    EXPECT_EQ(open.zip.IndexOf("uf.txt"), 0);
    EXPECT_EQ(open.zip.IndexOf("Índice.txt"_cp), 1);
    EXPECT_EQ(open.zip.IndexOf("índice.txt"_cp), -1);
    EXPECT_EQ(open.zip.IndexOf("ÍNDICE.TXT"_cp), 1);
    EXPECT_EQ(open.zip.IndexOf("UF.tx"), -1);

    // Written under the stored name, not the one asked for.
    open.zip.ExtractFile(open.dest, "Uf.TXT");
    std::vector<fs::path> written;
    // Listing the folder also catches a second file or another case of the name, which opening
    // UF.txt would not reveal on a system that ignores case.
    for (const auto& entry : fs::directory_iterator(open.dest))
        written.push_back(entry.path().filename());
    EXPECT_EQ(written, std::vector<fs::path>{"UF.txt"});
    EXPECT_EQ(FailureText([&] { open.zip.ExtractFile(open.dest, "índice.txt"_cp); }),
              "File not found in archive");
}

TEST(ArchiveReading, TheFirstOfTwoEntriesWithOneKeyIsFound) {
    ArchiveBuilder builder;
    builder.Add("UF.txt", "primeiro");
    builder.Add("uf.TXT", "segundo");
    OpenArchiveFile open(builder);
    // Names that differ only in the case of A to Z share one key, and a lookup stops at the lower
    // index. The second member can then be reached by its index but not by name.
    EXPECT_EQ(open.zip.IndexOf("Uf.txt"), 0);
    open.zip.ExtractFile(open.dest, "uf.txt");
    EXPECT_EQ(LeArquivo(open.dest / "UF.txt"), "primeiro");
}

TEST(ArchiveReading, StoredPathsAreKeysAndFolders) {
    ArchiveBuilder builder;
    builder.Add("x.txt", "em dados", "\\dados\\");
    OpenArchiveFile open(builder);

    // The key is the stored path followed by the name, so the bare name does not find a member
    // that was stored with a path. Both kinds of slash count as the same.
    EXPECT_EQ(open.zip.IndexOf("x.txt"), -1);
    EXPECT_EQ(open.zip.IndexOf("\\DADOS\\x.txt"), 0);
    EXPECT_EQ(open.zip.IndexOf("/dados/x.txt"), 0);
    // With SavePaths on, the drive is left out of the name asked for, so C:\dados\x.txt comes down
    // to the stored \dados\x.txt.
    open.zip.SavePaths = true;
    EXPECT_EQ(open.zip.IndexOf("C:\\dados\\x.txt"), 0);

    // Without ExtractWithPath the stored path only names the member.
    open.zip.ExtractFile(open.dest, "\\dados\\x.txt");
    EXPECT_EQ(LeArquivo(open.dest / "x.txt"), "em dados");
    open.zip.ExtractWithPath = true;
    open.zip.ExtractFile(open.dest, "\\dados\\x.txt");
    EXPECT_EQ(LeArquivo(open.dest / "dados" / "x.txt"), "em dados");
}

TEST(ArchiveReading, DestinationFolderSpellingsGiveOneTarget) {
    OpenArchiveFile open(FourMembers());
    const std::string base = open.dest.string();
    // Backslashes separate folders on each platform here, and repeated or trailing ones count for
    // nothing. The fourth spelling, with doubled separators around sub, must end in dest/sub.
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {base, open.dest},
        {base + "\\", open.dest},
        {base + "\\\\", open.dest},
        {base + "\\\\sub\\\\", open.dest / "sub"},
        {base + "\\sub\\x", open.dest / "sub" / "x"},
    };
    for (const auto& [spelling, folder] : cases) {
        SCOPED_TRACE(spelling);
        // Without this, the file written for an earlier spelling could satisfy the check for a
        // later one.
        fs::remove_all(open.dest);
        open.zip.ExtractFile(fs::path(spelling), "UF.txt");
        EXPECT_EQ(LeArquivo(folder / "UF.txt"), "SP\r\nRJ\r\n");
    }
}

TEST(ArchiveReading, MissingFoldersAreCreated) {
    OpenArchiveFile open(FourMembers());
    open.zip.ExtractFile(open.dest / "a" / "b", "UF.txt");
    EXPECT_TRUE(fs::exists(open.dest / "a" / "b" / "UF.txt"));
}

TEST(ArchiveReading, ReplacingAnExistingFile) {
    OpenArchiveFile open(FourMembers());
    fs::create_directories(open.dest);
    // The old text is longer than the member, so a file overwritten in place without being cut
    // would keep a tail and fail the comparison.
    EscreveArquivo(open.dest / "UF.txt", "antigo, mais longo que o membro");

    // No handler: overwritten.
    open.zip.ExtractFile(open.dest, "UF.txt");
    EXPECT_EQ(LeArquivo(open.dest / "UF.txt"), "SP\r\nRJ\r\n");

    EscreveArquivo(open.dest / "UF.txt", "antigo");
    std::vector<fs::path> asked;
    std::vector<fs::path> extracted;
    open.zip.OnFileExtracted = [&](const fs::path& name) { extracted.push_back(name); };
    open.zip.OnReplaceFile = [&](const fs::path& name, bool& replace) {
        asked.push_back(name);
        // The handler gets the flag as false and has to set it to true to allow the overwriting.
        // Left alone, the old file stays and OnFileExtracted is not called.
        EXPECT_FALSE(replace);
    };
    open.zip.ExtractFile(open.dest, "UF.txt");
    EXPECT_EQ(LeArquivo(open.dest / "UF.txt"), "antigo");
    EXPECT_EQ(asked, std::vector<fs::path>{open.dest / "UF.txt"});
    EXPECT_TRUE(extracted.empty());

    open.zip.OnReplaceFile = [&](const fs::path&, bool& replace) { replace = true; };
    open.zip.ExtractFile(open.dest, "UF.txt");
    EXPECT_EQ(LeArquivo(open.dest / "UF.txt"), "SP\r\nRJ\r\n");
    // The folder as passed and the stored name, nothing between them.
    EXPECT_EQ(extracted, std::vector<fs::path>{fs::path(open.dest.string() + "UF.txt")});
}

TEST(ArchiveReading, CrcCheckNamesTheMemberAndWritesNothingOfIt) {
    OpenArchiveFile open(FourMembers());
    open.zip.ExtractFile(open.dest, "Calibres.txt");  // not checked: the default
    EXPECT_EQ(LeArquivo(open.dest / "Calibres.txt"), ListText(50));
    open.zip.CheckCRC = true;
    fs::remove(open.dest / "Calibres.txt");
    EXPECT_EQ(FailureText([&] { open.zip.ExtractFile(open.dest, "Calibres.txt"); }),
              "File (3) failed CRC check");
    // The member takes its name only once whole and checked; a file of that name stays.
    EXPECT_FALSE(fs::exists(open.dest / "Calibres.txt"));
    EscreveArquivo(open.dest / "Calibres.txt", "anterior");
    EXPECT_EQ(FailureText([&] { open.zip.ExtractFile(open.dest, "Calibres.txt"); }),
              "File (3) failed CRC check");
    EXPECT_EQ(LeArquivo(open.dest / "Calibres.txt"), "anterior");
    fs::remove(open.dest / "Calibres.txt");
    // Sound members pass with the check on, including the empty one, whose CRC is 0.
    open.zip.ExtractFile(open.dest, "Marcas.txt");
    open.zip.ExtractFile(open.dest, "vazio.txt");

    // A destination that already held bytes is checked as a whole.
    TArchiveMemoryStream memory("antes");
    // The position is set after the five bytes of "antes", so the member is appended. Its own CRC
    // is right, but the check runs over the ten-odd bytes now in the stream and fails. Unlike a
    // file, the stream keeps what was written, so a caller that wants the check should pass an
    // empty one.
    memory.Seek(5);
    EXPECT_EQ(FailureText([&] { open.zip.ExtractToStream(0, memory); }),
              "File (0) failed CRC check");
    EXPECT_EQ(memory.Bytes(), "antesSP\r\nRJ\r\n");
}

// POSIX only: a socket in a folder is a file that nobody can open.
#ifndef _WIN32
// A socket file exists but cannot be opened as a file, whoever runs the test.
struct SocketFile {
    int descriptor = -1;
    explicit SocketFile(const fs::path& path) {
        descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // snprintf keeps the path within the fixed-size field and ends it with a byte 0. The
        // folder must therefore have a short path, or the socket would be created under a cut
        // name.
        std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
        // Binding is what creates the entry in the folder; the socket does not need to listen or
        // connect.
        if (::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            throw std::runtime_error("bind failed");
        }
    }
    ~SocketFile() { ::close(descriptor); }
};
#endif

TEST(ArchiveReading, FailureTexts) {
    OpenArchiveFile open(FourMembers());
    // Stays without an open archive through the whole test: the cases that try to open something
    // with it must fail, and the "No archive is currently open" cases depend on that.
    TZLBArchive closed;
    TArchiveMemoryStream memory;
    const std::string archiveText = TextoDoCaminho(open.archive);
    fs::create_directories(open.dest);
    // A plain file placed where a folder is asked for, used both as the destination itself and as
    // a parent of it.
    EscreveArquivo(open.folder / "arquivo", "no caminho");

    struct Case {
        const char* what;
        std::function<void()> action;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"FileCount closed", [&] { closed.FileCount(); }, "No archive is currently open"},
        {"IndexOf closed", [&] { closed.IndexOf("UF.txt"); }, "No archive is currently open"},
        {"ExtractFile closed", [&] { closed.ExtractFile(open.dest, "UF.txt"); },
         "No archive is currently open"},
        {"AddFile closed", [&] { closed.AddFile(open.archive); }, "No archive is currently open"},
        {"GetEntry -1",
         [&] {
             TArchiveEntry entry;
             open.zip.GetEntry(-1, entry);
         },
         "Index out of bounds"},
        {"GetEntry count",
         [&] {
             TArchiveEntry entry;
             // The four members have the indexes 0 to 3, so 4 is the first one out of range.
             open.zip.GetEntry(4, entry);
         },
         "Index out of bounds"},
        {"ExtractToStream count", [&] { open.zip.ExtractToStream(4, memory); },
         "Index out of bounds"},
        {"OpenArchive missing", [&] { closed.OpenArchive(open.folder / "nada.lst"); },
         "Archive file not found"},
        {"OpenArchive folder", [&] { closed.OpenArchive(open.dest); }, "Archive file not found"},
        {"ExtractFile unknown", [&] { open.zip.ExtractFile(open.dest, "Paises.TXT"); },
         "File not found in archive"},
        {"ExtractFile empty folder", [&] { open.zip.ExtractFile("", "UF.txt"); },
         "Unable to create destination path"},
        {"ExtractFile folder is a file",
         [&] { open.zip.ExtractFile(open.folder / "arquivo", "UF.txt"); },
         "Unable to create destination path"},
        {"ExtractFile below a file",
         [&] { open.zip.ExtractFile(open.folder / "arquivo" / "sub", "UF.txt"); },
         "Unable to create destination path"},
        {"OnArchiveOpened fails",
         [&] {
             TZLBArchive zip;
             // The opening event is sent while OpenArchive is still running, so a handler that
             // throws there makes the opening fail with the registry's text and not with its own.
             zip.OnArchiveOpened = [](TZLBArchive&) { throw std::runtime_error("handler"); };
             zip.OpenArchive(open.archive);
         },
         "Unable to read archive file list"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureText(c.action), c.text) << c.what;
    }
    // After the refused calls the open archive must still answer, the stream must hold nothing and
    // the file in the way must keep its bytes.
    EXPECT_EQ(open.zip.FileCount(), 4);
    EXPECT_TRUE(memory.Bytes().empty());
    EXPECT_EQ(LeArquivo(open.folder / "arquivo"), "no caminho");

    // The archive file gone after it was opened.
    fs::rename(open.archive, open.folder / "outro.lst");
    EXPECT_EQ(FailureText([&] { open.zip.ExtractToStream(0, memory); }),
              "Unable to open file (" + archiveText + ")");
    EXPECT_EQ(FailureText([&] { open.zip.ExtractFile(open.dest, "UF.txt"); }),
              "Unable to open file (" + archiveText + ")");

#ifndef _WIN32
    // The path exists, so the answer is that it cannot be opened, not that it was not found as for
    // a missing file or a folder.
    const SocketFile socket(open.folder / "sock.lst");
    EXPECT_EQ(FailureText([&] { closed.OpenArchive(open.folder / "sock.lst"); }),
              "Unable to open file (" + TextoDoCaminho(open.folder / "sock.lst") + ")");
    EXPECT_FALSE(closed.IsOpen());
#endif
}

TEST(ArchiveReading, AFailedOpenLeavesNothingOpen) {
    OpenArchiveFile open(FourMembers());
    // The archive that was open before is given up even when the new one cannot be opened, so a
    // caller cannot go on with the old one after a failure.
    EXPECT_EQ(FailureText([&] { open.zip.OpenArchive(open.folder / "nada.lst"); }),
              "Archive file not found");
    EXPECT_FALSE(open.zip.IsOpen());
    EXPECT_EQ(FailureText([&] { open.zip.FileCount(); }), "No archive is currently open");
}

// Damaged registries: the failure text, no crash, no allocation beyond what the file holds.
TEST(ArchiveReading, DamagedRegistries) {
    const std::string listFailure = "Unable to read archive file list";
    const std::string registry = FourMembers().Build();

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    // The trailer alone, claiming 2^31 - 1 entries, compressed or raw.
    for (const std::uint8_t compressed : {0, 1}) {
        // No bytes stand before the trailer, and the CRC of nothing is 0, so the file passes the
        // CRC check and must be refused for its registry. The claimed entries would take over a
        // terabyte at 532 bytes each, so the count cannot be trusted for an allocation.
        cases.push_back({compressed ? "36 bytes, compressed" : "36 bytes, raw",
                         teste::TrailerBytes(0, kMaxCount, 0, 0, compressed)});
    }
    // The damage is done to the builder before Build, so the CRC is made over the damaged
    // registry. Bending the finished bytes would end in the text for a corrupted file, before the
    // registry is looked at.
    auto bent = [](std::function<void(ArchiveBuilder&)> bend) {
        ArchiveBuilder builder = FourMembers();
        bend(builder);
        return builder.Build();
    };
    cases.push_back({"count too high, raw", bent([](ArchiveBuilder& b) {
                         b.compressRegistry = false;
                         // Five entries need 2660 bytes, while the four written take 2128 and the
                         // trailer adds 36, so reading runs into the end of the file.
                         b.claimedCount = 5;
                     })});
    cases.push_back(
        {"count too high, compressed", bent([](ArchiveBuilder& b) { b.claimedCount = 5; })});
    cases.push_back({"negative count", bent([](ArchiveBuilder& b) { b.claimedCount = -1; })});
    cases.push_back({"huge count", bent([](ArchiveBuilder& b) { b.claimedCount = kMaxCount; })});
    cases.push_back({"garbage registry",
                     bent([](ArchiveBuilder& b) { b.registryBytes = std::string(600, '\x5A'); })});
    cases.push_back({"registry cut short", bent([](ArchiveBuilder& b) {
                         std::string registry;
                         for (const auto& entry : b.entries)
                             registry += entry.Bytes();
                         const std::string stream = teste::ZlibStream(registry);
                         // Half a stream has a valid start but ends before the entries are
                         // complete.
                         b.registryBytes = stream.substr(0, stream.size() / 2);
                     })});
    cases.push_back({"registry needing a dictionary", bent([](ArchiveBuilder& b) {
                         // The flag byte BB has the bit that announces a preset dictionary, and
                         // four bytes of dictionary id follow. The length 6 is given because the
                         // string holds zero bytes, where the conversion from a plain literal
                         // would stop.
                         b.registryBytes = std::string("\x78\xBB\x00\x00\x00\x01", 6);
                     })});
    // Millions of zero bytes from a few kilobytes, still far less than claimed.
    cases.push_back({"inflating far beyond the file", bent([](ArchiveBuilder& b) {
                         b.claimedCount = kMaxCount;
                         // 8 MiB of zeros is room for 15768 entries, far below the 2147483647
                         // claimed. The reader has to stop when the stream ends and report it,
                         // without having reserved room for the claim.
                         b.registryBytes = teste::ZlibStream(std::string(8 << 20, '\0'), 9);
                     })});
    // The registry offset past the end, or negative (the trailer's CRC stays right).
    for (const std::int32_t offset : {-1, 1 << 30}) {
        std::string bytes = registry;
        // The offset field is at byte 16 of the 36-byte trailer, which is 20 bytes before the end
        // of the file.
        bytes.replace(bytes.size() - 20, 4, teste::U32(static_cast<std::uint32_t>(offset)));
        cases.push_back({offset < 0 ? "negative offset" : "offset past the end", bytes});
    }

    PastaTemporaria folder;
    for (const Case& c : cases) {
        EscreveArquivo(folder / "bent.lst", c.bytes);
        TZLBArchive zip;
        EXPECT_EQ(FailureText([&] { zip.OpenArchive(folder / "bent.lst"); }), listFailure)
            << c.what;
        EXPECT_FALSE(zip.IsOpen()) << c.what;
    }
}

TEST(ArchiveReading, ARegistryInflatingToMoreThanClaimedYieldsTheClaim) {
    ArchiveBuilder builder = FourMembers();
    // The registry still holds four entries, but the count in the trailer decides: the first two
    // are read, and Calibres.txt at index 3 is not found by name.
    builder.claimedCount = 2;
    OpenArchiveFile open(builder);
    EXPECT_EQ(open.zip.FileCount(), 2);
    EXPECT_EQ(open.zip.IndexOf("Marcas.txt"), 1);
    EXPECT_EQ(open.zip.IndexOf("Calibres.txt"), -1);
}

TEST(ArchiveReading, ARawRegistryIsRead) {
    ArchiveBuilder builder = FourMembers();
    // The flag in the trailer tells the reader to take the entries as they are; the members
    // themselves are read as before.
    builder.compressRegistry = false;
    OpenArchiveFile open(builder);
    EXPECT_EQ(open.zip.FileCount(), 4);
    open.zip.ExtractFile(open.dest, "Marcas.txt");
    EXPECT_EQ(LeArquivo(open.dest / "Marcas.txt"), ListText(200));
}

// Damaged members: "File (%d) is corrupt"; what was written before the damage stays.
TEST(ArchiveReading, DamagedMembers) {
    const std::string text = ListText(300);
    const std::string stream = teste::ZlibStream(text);
    struct Case {
        const char* what;
        // A case gets both the entry and the member data, because some faults lie in the registry
        // and others in the stream. It runs before Build, so the archive opens normally and the
        // failure belongs to the extraction.
        std::function<void(teste::RawEntry&, std::string& data)> bend;
    };
    const std::vector<Case> cases = {
        {"raw data past the end of the file",
         [](teste::RawEntry& e, std::string&) { e.fileSize = e.storedSize + 5000; }},
        {"raw member claiming 2 GiB",
         [](teste::RawEntry& e, std::string&) { e.fileSize = 2147483647; }},
        {"compressed member claiming 2 GiB",
         [&](teste::RawEntry& e, std::string& data) {
             // The ten raw bytes are replaced by a sound stream at the same offset. It yields 300
             // lines and then ends, far short of the size claimed.
             data.replace(static_cast<std::size_t>(e.dataOffset),
                          static_cast<std::size_t>(e.storedSize), stream);
             e.storedRaw = 0;
             e.fileSize = 2147483647;
         }},
        {"negative size", [](teste::RawEntry& e, std::string&) { e.fileSize = -1; }},
        {"negative offset", [](teste::RawEntry& e, std::string&) { e.dataOffset = -8; }},
        {"offset past the end", [](teste::RawEntry& e, std::string&) { e.dataOffset = 1 << 30; }},
        {"stream cut short",
         [&](teste::RawEntry& e, std::string& data) {
             // The data is replaced as a whole, including the ten digits in front, so the offset
             // goes back to 0.
             data = stream.substr(0, stream.size() / 2);
             e.dataOffset = 0;
             e.storedRaw = 0;
             e.fileSize = static_cast<std::int32_t>(text.size());
         }},
        {"garbage stream",
         [](teste::RawEntry& e, std::string& data) {
             data = std::string(5000, '\x33');
             e.dataOffset = 0;
             e.storedRaw = 0;
         }},
        {"stream ending before the size",
         [&](teste::RawEntry& e, std::string& data) {
             data = stream;
             e.dataOffset = 0;
             e.storedRaw = 0;
             // One byte more than the stream gives: a stream that ends properly but too early is
             // damage as well.
             e.fileSize = static_cast<std::int32_t>(text.size() + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveBuilder builder;
        // These digits put the member at offset 10, so a reader that ignored the offset would not
        // find the right data.
        builder.data = "0123456789";
        teste::RawEntry& entry = builder.Add("membro.txt", "abcdefghij");
        // Ten different letters do not shrink, and the cases that change the sizes of a raw member
        // depend on it being stored raw.
        ASSERT_EQ(entry.storedRaw, 1);
        c.bend(entry, builder.data);
        OpenArchiveFile open(builder);
        EXPECT_EQ(FailureText([&] { open.zip.ExtractFile(open.dest, "membro.txt"); }),
                  "File (0) is corrupt");
        TArchiveMemoryStream memory;
        EXPECT_EQ(FailureText([&] { open.zip.ExtractToStream(0, memory); }), "File (0) is corrupt");
        // Even the cases that claim 2 GiB may leave no more in the stream than the length of the
        // sound text.
        EXPECT_LE(memory.Bytes().size(), text.size());
    }
}

TEST(ArchiveReading, ARawMemberCutShortKeepsWhatWasThere) {
    ArchiveBuilder builder;
    builder.Add("membro.txt", "abcdefghij").fileSize = 5000;
    OpenArchiveFile open(builder);
    TArchiveMemoryStream memory;
    EXPECT_EQ(FailureText([&] { open.zip.ExtractToStream(0, memory); }), "File (0) is corrupt");
    // The member's ten bytes, then whatever followed them in the file (registry, trailer).
    EXPECT_EQ(memory.Bytes().substr(0, 10), "abcdefghij");
    // The member starts at offset 0 and claims 5000 bytes, more than the file has, so the stream
    // ends up with the file from its first byte to its last.
    EXPECT_EQ(memory.Bytes().size(), fs::file_size(open.archive));
}

TEST(ArchiveReading, ATrailingAdlerIsNotLookedAt) {
    const std::string text = ListText(30);
    std::string stream = teste::ZlibStream(text);
    // The last four bytes of a zlib stream are its Adler-32 checksum. The XOR changes one of them
    // and leaves the compressed data alone.
    stream.back() = static_cast<char>(stream.back() ^ 0x7F);
    ArchiveBuilder builder;
    builder.data = stream;
    // The entry is written by hand, since Add would produce a stream of its own with a right
    // checksum. The CRC is that of the text, so the extraction still passes with CheckCRC on: this
    // check, not the one of zlib, decides.
    builder.entries.push_back({"a.txt", "", static_cast<std::int32_t>(text.size()),
                               static_cast<std::int32_t>(stream.size()), 0, teste::Crc(text), 0,
                               2});
    OpenArchiveFile open(builder);
    open.zip.CheckCRC = true;
    open.zip.ExtractFile(open.dest, "a.txt");
    EXPECT_EQ(LeArquivo(open.dest / "a.txt"), text);
}

// Names from the file that would write outside the destination are refused; nothing is
// created, not even a folder.
TEST(ArchiveReading, UnsafeNamesWriteNothing) {
    // withPath sets ExtractWithPath. The cases with false put the danger in the name: nothing or
    // dots alone, a separator, a drive, a byte 0. Those with true put it mostly in the stored
    // path: "\a\..\..\" goes down one folder and up two, and "\.. \" hides the step up behind a
    // space.
    struct Case {
        std::string fileName;
        std::string filePath;
        bool withPath;
    };
    const std::vector<Case> cases = {
        {"", "", false},
        {".", "", false},
        {"..", "", false},
        {"...", "", false},
        {"..\\fora.txt", "", false},
        {"sub\\fora.txt", "", false},
        {"c:fora.txt", "", false},
        {std::string("a\0b", 3), "", false},
        {"fora.txt", "\\..\\", true},
        {"fora.txt", "..\\", true},
        {"fora.txt", "\\a\\..\\..\\", true},
        {"fora.txt", "\\.. \\", true},
        {"fora.txt", "c:\\windows\\", true},
        // Appended to the destination without a separator: a folder beside it.
        {"fora.txt", "fora\\", true},
        {"..", "\\dados\\", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filePath + c.fileName);
        ArchiveBuilder builder;
        builder.Add(c.fileName, "conteudo", c.filePath);
        OpenArchiveFile open(builder);
        // Created beforehand, so that the emptiness check below has a folder to look at.
        fs::create_directories(open.dest);
        open.zip.ExtractWithPath = c.withPath;
        // The member is asked for by its full key, but the failure names the part that would have
        // been used: path and name when paths are extracted, the name alone otherwise.
        const std::string name = c.filePath + c.fileName;
        EXPECT_EQ(FailureText([&] { open.zip.ExtractFile(open.dest, name); }),
                  "Unsafe file name in archive (" + (c.withPath ? name : c.fileName) + ")");
        // The parent folder is compared as well, because a name that climbs out would land there.
        // So would "fora\", which joined to the destination without a separator gives the folder
        // "destfora".
        EXPECT_TRUE(open.folder.Conteudo() == (std::vector<std::string>{"Listas.lst", "dest"}));
        EXPECT_TRUE(fs::is_empty(open.dest));
    }
}

TEST(ArchiveReading, HarmlessStoredPathsAreKept) {
    ArchiveBuilder builder;
    // "..x" begins with two dots but is an ordinary folder name, and "." stays in the same folder.
    // The result is dados/..x/x.txt, so a check that refused anything containing dots would be too
    // strict.
    builder.Add("x.txt", "a", "\\dados\\..x\\.\\");
    OpenArchiveFile open(builder);
    open.zip.ExtractWithPath = true;
    open.zip.ExtractFile(open.dest, "\\dados\\..x\\.\\x.txt");
    EXPECT_EQ(LeArquivo(open.dest / "dados" / "..x" / "x.txt"), "a");
}

}  // namespace
}  // namespace quenvara
