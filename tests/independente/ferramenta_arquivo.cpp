// A test-only command-line front of the archive component, for the crossed format checks:
//   ferramenta_arquivo pack <archive> <files...>     new archive with the files, in order
//   ferramenta_arquivo unpack <archive> <folder>     every member into folder, CRCs checked
#include <cstdio>
#include <filesystem>
#include <string>

#include "archive/ZLIBArchive.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"

int main(int argc, char** argv) {
    using namespace quenvara;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s pack <archive> <files...> | unpack <archive> <folder>\n",
                     argv[0]);
        return 2;
    }
    const std::string command = argv[1];
    try {
        TZLBArchive zip;
        if (command == "pack") {
            zip.CreateArchive(argv[2]);
            for (int i = 3; i < argc; ++i)
                zip.AddFile(argv[i]);
            zip.CloseArchive();
            return 0;
        }
        if (command == "unpack" && argc == 4) {
            zip.CheckCRC = true;
            zip.OpenArchive(argv[2]);
            for (int i = 0; i < zip.FileCount(); ++i) {
                TArchiveEntry entry;
                zip.GetEntry(i, entry);
                zip.ExtractFile(argv[3], entry.FilePath + entry.FileName);
            }
            return 0;
        }
    } catch (const Falha& falha) {
        std::fprintf(stderr, "%s\n", falha.what());
        return 1;
    }
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}
