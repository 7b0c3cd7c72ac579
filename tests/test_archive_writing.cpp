// Writing archives: new archives, adding files, keys that may not repeat, failures that must
// leave the archive, its registry and the temporary folder as they were, folder listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "apoio/ApoioTestes.h"
#include "apoio/ArchiveBuilder.h"
#include "archive/ZLIBArchive.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <csignal>
#endif

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::FailureText;
using teste::LeArquivo;
using teste::PastaTemporaria;

// The seed is fixed, so a given size yields the same bytes on each run, and a failure can be
// repeated. Noise like this hardly compresses, which the size-limit test depends on.
std::string RandomBytes(std::size_t size) {
    std::mt19937 generator(42);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Joins folder and file name into the full key and keeps registry order, so comparing the result
// checks the order of the members as well as their names.
std::vector<std::string> Names(TZLBArchive& zip) {
    std::vector<std::string> names;
    for (int i = 0; i < zip.FileCount(); ++i) {
        TArchiveEntry entry;
        zip.GetEntry(i, entry);
        names.push_back(entry.FilePath + entry.FileName);
    }
    return names;
}

// The order of the fields matters: `archive` is built from `folder`, and `zip`, declared last, is
// destroyed before the folder it works in.
struct Workspace {
    PastaTemporaria folder;
    fs::path archive = folder / "Listas.lst";
    TZLBArchive zip;

    // `name` may hold sub-folders, which are made as needed. A second call with the same name
    // replaces the file's contents, not what an archive already took from it.
    fs::path File(std::string_view name, std::string_view bytes) {
        const fs::path path = folder.Caminho() / CaminhoDoTexto(name);
        fs::create_directories(path.parent_path());
        EscreveArquivo(path, bytes);
        return path;
    }
};

TEST(ArchiveWriting, CreateArchiveRefusesAnExistingFile) {
    Workspace w;
    // The text is no archive, so the refusal has to come from the name being taken, whatever the
    // file holds. The last check proves it was not overwritten.
    EscreveArquivo(w.archive, "ocupado");
    EXPECT_EQ(FailureText([&] { w.zip.CreateArchive(w.archive); }), "File already exists");
    EXPECT_FALSE(w.zip.IsOpen());
    const fs::path file = w.File("UF.txt", "SP");
    EXPECT_EQ(FailureText([&] { w.zip.AddFile(file); }), "No archive is currently open");
    EXPECT_EQ(LeArquivo(w.archive), "ocupado");
}

TEST(ArchiveWriting, CreateThenCloseLeavesNoFile) {
    Workspace w;
    int opened = 0;
    w.zip.OnArchiveOpened = [&](TZLBArchive& sender) {
        EXPECT_EQ(&sender, &w.zip);
        ++opened;
    };
    w.zip.CreateArchive(w.archive);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(w.zip.IsOpen());
    EXPECT_EQ(w.zip.FileCount(), 0);
    w.zip.CloseArchive();
    // A new archive exists only in the component until its first member is added, so closing it
    // now must leave nothing on disk.
    EXPECT_FALSE(fs::exists(w.archive));
    w.zip.CreateArchive("");
    EXPECT_FALSE(w.zip.IsOpen());
}

TEST(ArchiveWriting, AFailingOpenedHandlerReachesTheCallerAndTheArchiveStaysNew) {
    Workspace w;
    w.zip.OnArchiveOpened = [](TZLBArchive&) { throw Falha("recusado pelo manipulador"); };
    EXPECT_EQ(FailureText([&] { w.zip.CreateArchive(w.archive); }), "recusado pelo manipulador");
    // The handler runs when the archive is already open, so its exception passes to the caller
    // without undoing the creation, and adding can go on.
    EXPECT_TRUE(w.zip.IsOpen());
    w.zip.OnArchiveOpened = nullptr;
    w.zip.AddFile(w.File("UF.txt", "SP\r\n"));
    EXPECT_EQ(Names(w.zip), std::vector<std::string>{"UF.txt"});
}

TEST(ArchiveWriting, EachAddAppendsOneMemberAndKeepsTheOthersBytes) {
    Workspace w;
    // The contents differ in how they store: a long run that compresses well, no bytes at all,
    // noise that hardly shrinks, and a short text.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Paises.txt", std::string(3000, 'B') + "RASIL\r\n"},
        {"vazio.txt", ""},
        {"ruido.bin", RandomBytes(5000)},
        {"UF.txt", "SP\r\nRJ\r\n"},
    };
    w.zip.CreateArchive(w.archive);
    std::string before;
    std::int32_t dataEnd = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        w.zip.AddFile(w.File(files[i].first, files[i].second));
        EXPECT_EQ(w.zip.FileCount(), static_cast<int>(i + 1));
        EXPECT_EQ(w.zip.IndexOf(files[i].first), static_cast<int>(i));
        const std::string now = LeArquivo(w.archive);
        // Only the bytes before the old registry are compared, because the registry must move to
        // make room for the new member. On the first pass `dataEnd` is 0 and two empty strings are
        // compared.
        EXPECT_EQ(now.substr(0, static_cast<std::size_t>(dataEnd)),
                  before.substr(0, static_cast<std::size_t>(dataEnd)));
        TArchiveEntry entry;
        w.zip.GetEntry(static_cast<int>(i), entry);
        // Members lie back to back: each one starts where the registry stood before the add, and
        // the registry then follows directly after its stored bytes.
        EXPECT_EQ(entry.DataOffset, dataEnd);
        dataEnd = w.zip.Trailer().RegistryOffset;
        EXPECT_EQ(dataEnd, entry.DataOffset + entry.StoredSize);
        before = now;
    }
    // A second component reads the archive from disk, so the check does not lean on what the
    // writer still holds in memory.
    TZLBArchive reader;
    reader.CheckCRC = true;
    ASSERT_TRUE(reader.OpenArchive(w.archive));
    for (const auto& [name, bytes] : files) {
        reader.ExtractFile(w.folder / "saida", name);
        EXPECT_EQ(LeArquivo(w.folder / "saida" / name), bytes) << name;
    }
}

TEST(ArchiveWriting, KeysMayNotRepeat) {
    Workspace w;
    w.zip.CreateArchive(w.archive);
    w.zip.AddFile(w.File("UF.txt", "SP"));
    w.zip.AddFile(w.File("Ção.txt"_cp, "maiúscula"_cp));
    w.zip.AddFile(w.File("ção.txt"_cp, "minúscula"_cp));  // Ç and ç are different keys
    const std::string archive = LeArquivo(w.archive);

    // With paths not saved, the folder is no part of the key, so `outra/UF.txt` repeats `UF.txt`.
    // The other two differ only in the case of ASCII letters, which is ignored.
    for (const fs::path& again :
         {w.File("outra/UF.txt", "RJ"), w.File("Uf.TXT", "RJ"), w.File("uf.txt", "RJ")}) {
        EXPECT_EQ(FailureText([&] { w.zip.AddFile(again); }), "File already exists") << again;
    }
    EXPECT_EQ(LeArquivo(w.archive), archive);
    EXPECT_EQ(Names(w.zip), (std::vector<std::string>{"UF.txt", std::string("Ção.txt"_cp),
                                                      std::string("ção.txt"_cp)}));
}

// The folder of `file` as the archive saves it: after its drive, in backslashes, ending in one.
std::string SavedFolder(const fs::path& file) {
    const fs::path folder = file.parent_path();
    // Leaves out the root name, such as a drive, but keeps the root separator: `/tmp/w/sub/y.txt`
    // gives `\tmp\w\sub\`.
    std::string text = TextoDoCaminho(folder.root_directory() / folder.relative_path()) + "\\";
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

TEST(ArchiveWriting, SavedPathsLoseTheDriveAndUseBackslashes) {
    Workspace w;
    w.zip.SavePaths = true;
    w.zip.CreateArchive(w.archive);
#ifdef _WIN32
    // Every full name starts with its drive ("C:\...").
    const fs::path first = w.File("dados/x.txt", "primeiro");
    const std::string firstFolder = SavedFolder(first);
    // Only the letter changes, and a D becomes an E, so the two paths always differ. No file is
    // made there: the expected message requires the key to be compared before the source is
    // opened.
    std::string onOtherDrive = TextoDoCaminho(first);
    onOtherDrive[0] = onOtherDrive[0] == 'D' ? 'E' : 'D';
#else
    // A folder named "C:" stands for a drive: the name loses everything up to the colon.
    const fs::path first = w.File("C:/dados/x.txt", "primeiro");
    const std::string firstFolder = "\\dados\\";
    const std::string onOtherDrive = TextoDoCaminho(w.File("D:/dados/x.txt", "outro"));
#endif
    w.zip.AddFile(first);

    TArchiveEntry entry;
    w.zip.GetEntry(0, entry);
    EXPECT_EQ(entry.FilePath, firstFolder);
    EXPECT_EQ(entry.FileName, "x.txt");
    EXPECT_EQ(w.zip.IndexOf(firstFolder + "x.txt"), 0);
    // Both names come down to the same key once their drives are gone, so the second add is a
    // repeat even though its path is another one.
    EXPECT_EQ(FailureText([&] { w.zip.AddFile(CaminhoDoTexto(onOtherDrive)); }),
              "File already exists");

    // The whole folder is kept, in backslashes.
    const fs::path second = w.File("sub/y.txt", "segundo");
    w.zip.AddFile(second);
    w.zip.GetEntry(1, entry);
    EXPECT_EQ(entry.FilePath, SavedFolder(second));
    // The lookup takes the file's full path as the system writes it, so it must drop the drive and
    // turn the slashes just as saving did.
    EXPECT_EQ(w.zip.IndexOf(TextoDoCaminho(second)), 1);
}

TEST(ArchiveWriting, LongFolderPathsAreCutTo255Characters) {
    Workspace w;
    w.zip.SavePaths = true;
    w.zip.CreateArchive(w.archive);
    std::string deep;
    // Ten names of 7 characters and twenty of 8, slashes included, make 230, and `x.txt` brings
    // 235. The temporary folder must supply at least 21 more, with its separator, for the
    // assertion on the length below.
    for (int i = 0; i < 30; ++i)
        deep += "pasta" + std::to_string(i) + "/";
    const fs::path file = w.File(deep + "x.txt", "fundo");
    w.zip.AddFile(file);

    TArchiveEntry entry;
    w.zip.GetEntry(0, entry);
    // The cut counts characters of the full folder path, closing slash included, and may fall in
    // the middle of a folder name.
    std::string expected = (TextoDoCaminho(file.parent_path()) + "/").substr(0, 255);
    // With `C:` in front, 253 of the 255 characters remain. Without a colon `find` returns npos,
    // and adding 1 wraps to 0, so nothing is erased.
    expected.erase(0, expected.find(':') + 1);  // a drive goes after the cut
    std::replace(expected.begin(), expected.end(), '/', '\\');
    ASSERT_GT(TextoDoCaminho(file).size(), 255u);
    EXPECT_EQ(entry.FilePath, expected);
}

// The archive, what the component holds of it and the temporary folder after a failed add.
struct Snapshot {
    std::string bytes;
    std::vector<std::string> names;
    std::int32_t registryOffset;
    // The defaulted comparison covers every field, so one added later is compared without further
    // work.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(TZLBArchive& zip, const fs::path& archive) {
    // The marker text tells an archive that is not on disk from one that is there but empty.
    return {fs::exists(archive) ? LeArquivo(archive) : "(none)", Names(zip),
            zip.Trailer().RegistryOffset};
}

TEST(ArchiveWriting, AMissingSourceChangesNothing) {
    Workspace w;
    // Set up before any add, so that a rebuild file left behind by a failure would show up in this
    // folder.
    teste::TemporarioPrivado temp;
    const fs::path missing = w.folder / "faltando.txt";
    const std::string expected = "Unable to open file (" + TextoDoCaminho(missing) + ")";

    w.zip.CreateArchive(w.archive);
    EXPECT_EQ(FailureText([&] { w.zip.AddFile(missing); }), expected);
    EXPECT_FALSE(fs::exists(w.archive));
    EXPECT_EQ(w.zip.FileCount(), 0);

    w.zip.AddFile(w.File("UF.txt", "SP"));
    const Snapshot before = Take(w.zip, w.archive);
    EXPECT_EQ(FailureText([&] { w.zip.AddFile(missing); }), expected);
    EXPECT_TRUE(Take(w.zip, w.archive) == before);
    EXPECT_TRUE(temp.Vazio());

    // Still usable afterwards.
    w.zip.AddFile(w.File("Marcas.txt", "TAURUS\r\n"));
    EXPECT_EQ(Names(w.zip), (std::vector<std::string>{"UF.txt", "Marcas.txt"}));
}

TEST(ArchiveWriting, AnArchiveFileGoneChangesNothingElse) {
    Workspace w;
    teste::TemporarioPrivado temp;
    w.zip.CreateArchive(w.archive);
    w.zip.AddFile(w.File("UF.txt", "SP"));
    // The source file does exist, so the error must name the archive. The failed add must not
    // start a new archive in its place either, as that would lose the member already stored.
    fs::rename(w.archive, w.folder / "guardado.lst");
    EXPECT_EQ(FailureText([&] { w.zip.AddFile(w.File("Marcas.txt", "X")); }),
              "Unable to open file (" + TextoDoCaminho(w.archive) + ")");
    EXPECT_EQ(Names(w.zip), std::vector<std::string>{"UF.txt"});
    EXPECT_FALSE(fs::exists(w.archive));
    EXPECT_TRUE(temp.Vazio());
}

// Windows has no per-process file size limit to make a write fail on demand.
#ifndef _WIN32
// Writes past `bytes` fail (EFBIG) while it lives, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process. It has to be ignored before the limit is set, so
        // that an oversized write returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse: the limit goes first, while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(ArchiveWriting, ARebuildThatCannotBeWrittenChangesNothing) {
    Workspace w;
    teste::TemporarioPrivado temp;
    w.zip.CreateArchive(w.archive);
    w.zip.AddFile(w.File("UF.txt", "SP\r\nRJ\r\n"));
    // Written before the limit applies. The 300000 bytes of noise stay far above the 100000
    // allowed even when compressed, so the rebuild fails partway.
    const fs::path big = w.File("ruido.bin", RandomBytes(300000));
    const Snapshot before = Take(w.zip, w.archive);

    std::string text;
    {
        // The limit holds for the whole process, so the block confines it to this one add; the
        // same add must succeed afterwards.
        FileSizeLimit limit(100000);
        text = FailureText([&] { w.zip.AddFile(big); });
    }
    EXPECT_EQ(text.rfind("Não foi possível gravar o arquivo"_cp, 0), 0u) << text;
    EXPECT_TRUE(Take(w.zip, w.archive) == before);
    EXPECT_TRUE(temp.Vazio());

    w.zip.AddFile(big);
    EXPECT_EQ(Names(w.zip), (std::vector<std::string>{"UF.txt", "ruido.bin"}));
}
#endif

TEST(ArchiveWriting, ARebuildThatCannotTakeTheArchivesPlaceChangesNothing) {
    Workspace w;
    teste::TemporarioPrivado temp;
    w.zip.CreateArchive(w.archive);
    // Made after CreateArchive, which needs the name to be free. The inner folder keeps the outer
    // one from being empty, so a file cannot be renamed over it.
    fs::create_directories(w.archive / "dentro");  // a folder where the archive should go
    const std::string text = FailureText([&] { w.zip.AddFile(w.File("UF.txt", "SP")); });
    EXPECT_EQ(text.rfind("Não foi possível"_cp, 0), 0u) << text;
    EXPECT_TRUE(fs::is_directory(w.archive / "dentro"));
    EXPECT_EQ(w.zip.FileCount(), 0);
    EXPECT_TRUE(temp.Vazio());
}

TEST(ArchiveWriting, TheRebuildFileIsMadeInTheTemporaryFolder) {
    teste::TemporarioPrivado temp;
    TZLBArchive zip;
    fs::path name;
    zip.MakeTempFileName(name);
    // The call creates the file as well as choosing its name, which reserves it. Removing it is
    // left to the caller.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Caminho()), fs::directory_iterator()), 1);
    EXPECT_EQ(name.filename().string().rfind("ZLB", 0), 0u);
    EXPECT_EQ(fs::file_size(name), 0u);
    fs::remove(name);
}

// A folder with files a and b and a sub-folder s holding c.
struct ListedFolder {
    PastaTemporaria root;
    fs::path folder = root / "f";
    ListedFolder() {
        fs::create_directories(folder / "s");
        EscreveArquivo(folder / "a", "a");
        EscreveArquivo(folder / "b", "b");
        EscreveArquivo(folder / "s" / "c", "c");
    }
};

// Directory iteration has no fixed order, so entries of one folder are sorted before they are
// compared.
std::vector<fs::path> Sorted(std::vector<fs::path> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ArchiveWriting, ListFolderPutsASubFoldersContentsFirst) {
    ListedFolder listed;
    const fs::path& f = listed.folder;
    TZLBArchive zip;
    zip.RecursePaths = true;
    // The entry already present shows that ListFolder appends; clearing the list between calls is
    // up to the caller.
    std::vector<fs::path> list = {"antes"};
    zip.ListFolder(f.string() + "/", list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "antes");
    EXPECT_EQ(list[1], f / "s" / "c");
    EXPECT_EQ(Sorted({list[2], list[3]}), (std::vector<fs::path>{f / "a", f / "b"}));

    // Saving paths adds the sub-folder `s` itself to the list, still after its contents. Without
    // it, as above, only files were listed.
    zip.SavePaths = true;
    list.clear();
    zip.ListFolder(f, list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], f / "s" / "c");
    EXPECT_EQ(Sorted({list[1], list[2], list[3]}),
              (std::vector<fs::path>{f / "a", f / "b", f / "s"}));

    // Without recursion both `s` and its file `c` are left out.
    zip.RecursePaths = false;
    zip.SavePaths = false;
    list.clear();
    zip.ListFolder(f, list);
    EXPECT_EQ(Sorted(list), (std::vector<fs::path>{f / "a", f / "b"}));
}

}  // namespace
}  // namespace quenvara
