// The progress the component reports: texts, percentages (halves to even) and when each phase
// speaks; and handlers that fail.
#include <gtest/gtest.h>

#include <random>

#include "apoio/ApoioTestes.h"
#include "apoio/ArchiveBuilder.h"
#include "archive/ZLIBArchive.h"
#include "base/SistemaArquivos.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::FailureText;
using teste::LeArquivo;
using teste::PastaTemporaria;

using Event = std::pair<std::string, int>;
using Events = std::vector<Event>;

// Records the reports and opening events the component sends during each operation and compares
// them, in order, with the expected list. Recorded hooks both handlers into one event list, and
// Take hands over what has gathered and empties it, so a test takes the list after each step or
// the next comparison would include old events. Reports with an archive's own path or an empty
// text, at 0, mark the idle state. The last tests check that a throwing handler turns into a
// failure of the operation and that destroying an archive reports nothing.
const Event kOpened{"(OnArchiveOpened)", -1};

struct Recorded {
    PastaTemporaria folder;
    // Members are initialized in the order they are declared, so folder must come before archive,
    // and archive before the text made from it.
    fs::path archive = folder / "Listas.lst";
    std::string archiveText = TextoDoCaminho(archive);
    TZLBArchive zip;
    Events events;

    Recorded() {
        // The handlers hold a pointer to this object, so a Recorded must stay where it was built
        // and must not be copied or moved.
        zip.OnProgress = [this](const std::string& msg, int percentage) {
            events.emplace_back(msg, percentage);
        };
        // The opening goes into the same list with the percentage -1, which no report uses, so its
        // place among the reports is checked too.
        zip.OnArchiveOpened = [this](TZLBArchive&) { events.push_back(kOpened); };
    }
    Events Take() { return std::exchange(events, {}); }
};

std::string Member(std::size_t size) {
    std::mt19937 generator(1);
    std::string bytes(size, '\0');
    // Letters from A to Z in random order compress somewhat but hardly repeat. The fixed seed
    // makes two calls with one size return the same bytes.
    for (char& c : bytes)
        c = static_cast<char>('A' + generator() % 26);
    return bytes;
}

TEST(ArchiveProgress, ASmallRun) {
    Recorded r;
    EscreveArquivo(r.folder / "temp.1", Member(32768));
    EscreveArquivo(r.folder / "temp.2", "");

    r.zip.CreateArchive(r.archive);
    EXPECT_EQ(r.Take(), (Events{{"", 0}, kOpened}));

    // Nothing fills a 64 KiB output buffer; the re-opening reads a one-chunk registry.
    r.zip.AddFile(r.folder / "temp.1");
    // AddFile ends by opening the archive again. The last four events are those of an OpenArchive,
    // as in RegistryReadInChunks, and one idle report comes before them. One entry of 532 bytes or
    // two of 1064 fit in a single 4096-byte chunk, so the same list serves for both additions.
    const Events reopening = {
        {"", 0}, {"", 0}, {"Extracting archive registry", 100}, kOpened, {r.archiveText, 0}};
    EXPECT_EQ(r.Take(), reopening);
    r.zip.AddFile(r.folder / "temp.2");
    EXPECT_EQ(r.Take(), reopening);

    // Chunks of 4096 bytes out of 32768: 12.5 goes down to 12, 37.5 up to 38.
    fs::create_directories(r.folder / "saida");
    r.zip.ExtractFile(r.folder / "saida", "temp.1");
    // Halves go to the even neighbour: 62.5 becomes 62 and 87.5 becomes 88. Rounding halves up
    // would give 13 and 63 where 12 and 62 stand here.
    EXPECT_EQ(r.Take(), (Events{{"Extracting temp.1", 12},
                                {"Extracting temp.1", 25},
                                {"Extracting temp.1", 38},
                                {"Extracting temp.1", 50},
                                {"Extracting temp.1", 62},
                                {"Extracting temp.1", 75},
                                {"Extracting temp.1", 88},
                                {"Extracting temp.1", 100},
                                {r.archiveText, 0}}));

    // An empty member: no extracting phase at all.
    r.zip.ExtractFile(r.folder / "saida", "temp.2");
    EXPECT_EQ(r.Take(), (Events{{r.archiveText, 0}}));

    r.zip.CloseArchive();
    EXPECT_EQ(r.Take(), (Events{{"", 0}}));
}

TEST(ArchiveProgress, RegistryReadInChunks) {
    Recorded r;
    teste::ArchiveBuilder builder;
    for (int i = 0; i < 10; ++i)
        builder.Add("m" + std::to_string(i), "x");
    EscreveArquivo(r.archive, builder.Build());
    r.zip.OpenArchive(r.archive);
    // 5320 bytes: 4096 (77.0%), then the rest.
    EXPECT_EQ(r.Take(), (Events{{"", 0},
                                {"Extracting archive registry", 77},
                                {"Extracting archive registry", 100},
                                kOpened,
                                {r.archiveText, 0}}));

    // A raw registry is read without the extracting reports; the opening event and the idle report
    // are unchanged.
    builder.compressRegistry = false;
    EscreveArquivo(r.archive, builder.Build());
    r.zip.OpenArchive(r.archive);
    EXPECT_EQ(r.Take(), (Events{{"", 0}, kOpened, {r.archiveText, 0}}));
}

TEST(ArchiveProgress, ARefusedReplacementWritesNothingButReportsIdle) {
    Recorded r;
    teste::ArchiveBuilder builder;
    builder.Add("UF.txt", Member(10000));
    EscreveArquivo(r.archive, builder.Build());
    r.zip.OpenArchive(r.archive);
    EscreveArquivo(r.folder / "UF.txt", "antigo");
    bool extracted = false;
    r.zip.OnFileExtracted = [&](const fs::path&) { extracted = true; };
    // The flag arrives as false, so a handler that leaves it alone refuses the replacement.
    r.zip.OnReplaceFile = [](const fs::path&, bool&) {};
    // Drops the events of the opening, so that the next Take holds those of ExtractFile alone.
    r.Take();

    r.zip.ExtractFile(r.folder.Caminho(), "UF.txt");
    EXPECT_EQ(r.Take(), (Events{{r.archiveText, 0}}));
    EXPECT_EQ(LeArquivo(r.folder / "UF.txt"), "antigo");
    EXPECT_FALSE(extracted);
}

TEST(ArchiveProgress, CompressingReportsEachFilledOutputBuffer) {
    Recorded r;
    std::mt19937 generator(9);
    std::string noise(300000, '\0');
    for (char& c : noise)
        c = static_cast<char>(generator() & 0xFF);
    EscreveArquivo(r.folder / "ruido.bin", noise);
    const std::string updating = "Updating " + TextoDoCaminho(r.folder / "ruido.bin");

    r.zip.CreateArchive(r.archive);
    r.Take();
    r.zip.AddFile(r.folder / "ruido.bin");
    Events adding;
    // AddFile also reports the rewriting and re-opening of the archive, so the compression reports
    // are picked out by their text.
    for (const Event& e : r.Take()) {
        if (e.first == updating) adding.push_back(e);
    }
    // About 300000 bytes of stream: four full buffers. The compressor has taken in at least as
    // much as it gave out (noise does not shrink), and keeps a window ahead of its output.
    ASSERT_EQ(adding.size(), 4u);
    int last = 0;
    for (std::size_t i = 0; i < adding.size(); ++i) {
        // One buffer of 65536 is 21.8% of 300000, so the buffers fill at about 21.8, 43.7, 65.5
        // and 87.4% of output. The bounds 21, 42, 63 and 84 lie just below, and the rest, too
        // short to fill a fifth buffer, gives no report.
        EXPECT_GE(adding[i].second, 21 * static_cast<int>(i + 1));
        EXPECT_GT(adding[i].second, last);
        EXPECT_LE(adding[i].second, 100);
        last = adding[i].second;
    }
}

TEST(ArchiveProgress, WritingALargeRegistryReports) {
    Recorded r;
    r.zip.CompressionLevel = fcNone;  // stored blocks: the stream is as large as the registry
    r.zip.CreateArchive(r.archive);
    for (int i = 0; i < 124; ++i) {
        EscreveArquivo(r.folder / ("m" + std::to_string(i)), "");
        r.zip.AddFile(r.folder / ("m" + std::to_string(i)));
    }
    // 124 entries are 65968 bytes, already more than a buffer, so the addition before this one
    // reported too. Without this Take those events would be counted with the ones of the last
    // file.
    r.Take();
    EscreveArquivo(r.folder / "ultimo", "");
    r.zip.AddFile(r.folder / "ultimo");
    Events writing;
    for (const Event& e : r.Take()) {
        if (e.first == "Writing archive registry") writing.push_back(e);
    }
    // 125 entries are 66500 bytes; one buffer of 65536 fills when (nearly) all are taken in.
    ASSERT_EQ(writing.size(), 1u);
    EXPECT_GE(writing[0].second, 95);
    EXPECT_LE(writing[0].second, 100);
}

TEST(ArchiveProgress, AFailingHandlerFailsTheOperation) {
    Recorded r;
    teste::ArchiveBuilder builder;
    builder.Add("UF.txt", Member(10000));
    EscreveArquivo(r.archive, builder.Build());
    r.zip.OpenArchive(r.archive);

    auto failOn = [&](std::string prefix) {
        r.zip.OnProgress = [prefix](const std::string& msg, int) {
            // rfind from position 0 matches at the very start or not at all. An empty prefix would
            // match each message, so it is taken to mean that nothing fails.
            if (msg.rfind(prefix, 0) == 0 && !prefix.empty()) throw std::runtime_error("handler");
        };
    };
    failOn("Extracting UF");
    // The handler's own text is lost: the caller gets the failure of the phase in which the
    // handler threw, here reading member 0 and below reading the registry.
    EXPECT_EQ(FailureText([&] { r.zip.ExtractFile(r.folder.Caminho(), "UF.txt"); }),
              "File (0) is corrupt");
    failOn("Extracting archive registry");
    EXPECT_EQ(FailureText([&] { r.zip.OpenArchive(r.archive); }),
              "Unable to read archive file list");
    EXPECT_FALSE(r.zip.IsOpen());
}

TEST(ArchiveProgress, DestructionIsSilent) {
    Events events;
    {
        PastaTemporaria folder;
        EscreveArquivo(folder / "a.lst", "");
        TZLBArchive zip;
        zip.OpenArchive(folder / "a.lst");
        // The handler is set after the opening, so nothing is recorded before the end of the
        // block. The archive is destroyed there while the event list outside still lives, and any
        // late report would show up in it.
        zip.OnProgress = [&](const std::string& msg, int p) { events.emplace_back(msg, p); };
    }
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace quenvara
