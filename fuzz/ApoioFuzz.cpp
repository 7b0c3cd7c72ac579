/*
 * Gives the fuzz targets their file handling, their stop with a message and their archive
 * mutation. The private folder is made on first request and kept for the whole process, so what
 * one input leaves there is still present for the next unless it is cleared. Failure texts are
 * matched against templates and fixed phrases, since the names and numbers in them vary. A mutated
 * archive usually has its checksum recomputed from the bytes as mutated.
 */
#include "ApoioFuzz.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "archive/ArchiveFailures.h"
#include "archive/ZLIBArchive.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* dados, std::size_t tamanho,
                                        std::size_t maximo);

namespace quenvara::fuzz {

namespace fs = std::filesystem;

namespace {

// Allocated once and not deleted, so the path still exists when the exit handler reads it.
fs::path* pastaPrivada = nullptr;

void RemovePastaPrivada() {
    if (pastaPrivada) RemovePastaSemFalha(*pastaPrivada);
}

// Whether `texto` is `modelo` with its one "%s" or "%d" replaced by some text.
bool SegueModelo(std::string_view texto, std::string_view modelo) {
    const std::size_t marca = modelo.find('%');
    if (marca == std::string_view::npos) return texto == modelo;
    const std::string_view antes = modelo.substr(0, marca);
    const std::string_view depois = modelo.substr(marca + 2);
    // The length test keeps the two ends from sharing characters: for "ab%sbc" the text "abc"
    // starts and ends right, but has 3 characters where 4 are needed.
    return texto.size() >= antes.size() + depois.size() && texto.starts_with(antes) &&
           texto.ends_with(depois);
}

}  // namespace

const fs::path& PastaPrivada() {
    if (!pastaPrivada) {
        pastaPrivada = new fs::path(CriaPastaTemporaria("quenvara-fuzz-"));
        std::atexit(RemovePastaPrivada);
    }
    return *pastaPrivada;
}

void Grava(const fs::path& caminho, const std::uint8_t* dados, std::size_t tamanho) {
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    arquivo.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));
    // Closed before the check, so that a failure while flushing buffered bytes counts too.
    arquivo.close();
    Exige(static_cast<bool>(arquivo), "the input could not be written to the private folder");
}

std::vector<std::string> Conteudo(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const fs::directory_entry& entrada : fs::directory_iterator(pasta)) {
        nomes.push_back(entrada.path().filename().string());
    }
    // Directory iteration has no set order; sorting lets callers compare with a fixed list.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

void Esvazia(const fs::path& pasta) {
    for (const fs::directory_entry& entrada : fs::directory_iterator(pasta)) {
        fs::remove_all(entrada.path());
    }
}

void Falhou(std::string_view oQue) {
    std::fprintf(stderr, "\n*** %.*s\n", static_cast<int>(oQue.size()), oQue.data());
    // Aborting skips the exit handlers, so the private folder and its files stay on disk.
    std::abort();
}

bool TextoDeFalhaConhecido(std::string_view texto) {
    using namespace archive_detail;
    static constexpr std::array kTextosArquivo = {
        kNoArchiveOpen,    kIndexOutOfBounds, kArchiveNotFound,   kUnableToOpenFile,
        kArchiveCorrupted, kUnableToReadList, kFileNotInArchive,  kUnableToCreatePath,
        kFileCorrupt,      kFileFailedCrc,    kFileAlreadyExists, kUnsafeFileName,
        kUnableToCompress,
    };
    for (const std::string_view modelo : kTextosArquivo) {
        if (SegueModelo(texto, modelo)) return true;
    }
    if (texto ==
        "O arquivo de importação está danificado: seus membros somam mais do que ele "
        "pode conter."_cp) {
        return true;
    }
    // What is no import file, and a member whose data was altered, named.
    if (texto.starts_with("O arquivo \"") &&
        (texto.find("\" não é um arquivo de importação"_cp) != std::string_view::npos ||
         texto.find("\" do arquivo de importação está danificado e não foi extraído ("_cp) !=
             std::string_view::npos)) {
        return true;
    }
    // LancaFalhaArquivo: "Não foi possível <ação> o arquivo "<nome>": <motivo>".
    return texto.starts_with("Não foi possível "_cp) &&
           texto.find(" o arquivo \"") != std::string_view::npos;
}

void CorrigeCrcArquivo(std::uint8_t* dados, std::size_t tamanho) {
    // Without this the unsigned subtraction below would wrap.
    if (tamanho < kArchiveTrailerSize) return;
    const std::size_t trailer = tamanho - kArchiveTrailerSize;
    const std::uint32_t crc = ArchiveCrc32(0, dados, trailer);
    // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        dados[trailer + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

std::size_t MutaArquivo(std::uint8_t* dados, std::size_t tamanho, std::size_t maximo,
                        unsigned int semente) {
    tamanho = LLVMFuzzerMutate(dados, tamanho, maximo);
    // The size is the one after mutation, since the trailer is found from the end. Seeds divisible
    // by 8 keep the checksum as mutated.
    if (semente % 8 != 0) CorrigeCrcArquivo(dados, tamanho);
    return tamanho;
}

}  // namespace quenvara::fuzz
