#include "lists/ArquivoListas.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "archive/ZLIBArchive.h"
#include "base/Arquivo.h"
#include "base/Falha.h"
#include "base/IndiceTextos.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "lists/NomesListas.h"

namespace quenvara {

namespace fs = std::filesystem;

fs::path CaminhoListasPadrao() {
    return PastaDoPrograma() / std::string(kNomeArquivoListas);
}

namespace {

constexpr std::int32_t kReservaMaxima = 64 << 20;

// The archive at `arquivo`, also when the folder holds it under another letter case.
std::optional<fs::path> LocalizaArquivoListas(const fs::path& arquivo) {
    std::error_code erro;
    if (fs::is_regular_file(arquivo, erro)) return arquivo;
    const fs::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : fs::path(".");
    auto achado = BuscaIgnorandoCaixa(pasta, TextoDoCaminho(arquivo.filename()));
    if (achado && fs::is_regular_file(*achado, erro)) return achado;
    return std::nullopt;
}

}  // namespace

namespace {

// A hash of the archive's bytes, which tells one saving of it from another; 0 for none.
std::uint64_t MarcaDoArquivo(const fs::path& arquivo) {
    std::error_code erro;
    if (!fs::is_regular_file(arquivo, erro)) return 0;
    Arquivo entrada = Arquivo::Abre(arquivo, Arquivo::Modo::LeituraCompartilhada);
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(entrada.Tamanho(), 0)), '\0');
    bytes.resize(entrada.Le(bytes.data(), bytes.size()));
    return HashBytes(bytes) | 1;
}

void Registra(const ListasReferencia& listas, std::uint64_t marca, ListasLidas& lidas) {
    lidas.marca = marca;
    for (std::size_t i = 0; i < kListasArquivadas.size(); ++i)
        lidas.tamanhos[i] = (listas.*kListasArquivadas[i].membro).Tamanho();
}

// `nossa`, whose entries from `lidas` on were added by this copy, after what the archive now
// holds, `doArquivo`: its entries, then ours that it does not hold.
std::vector<std::string> Mescla(const ListaTextos& doArquivo, const ListaTextos& nossa,
                                std::size_t lidas) {
    std::vector<std::string> mescladas;
    std::unordered_set<std::string_view> presentes;
    for (std::size_t i = 0; i < doArquivo.Tamanho(); ++i) {
        mescladas.emplace_back(doArquivo.Entrada(i));
        presentes.insert(doArquivo.Entrada(i));
    }
    for (std::size_t i = std::min(lidas, nossa.Tamanho()); i < nossa.Tamanho(); ++i) {
        if (presentes.insert(nossa.Entrada(i)).second) mescladas.emplace_back(nossa.Entrada(i));
    }
    return mescladas;
}

}  // namespace

SituacaoListas CarregaListas(ListasReferencia& listas, const fs::path& arquivo,
                             Interacao& interacao, ListasLidas& lidas) {
    // The mark is taken first: a saving by another copy in between only makes the next saving
    // read the archive again.
    const std::optional<fs::path> encontrado = LocalizaArquivoListas(arquivo);
    const std::uint64_t marca = encontrado ? MarcaDoArquivo(*encontrado) : 0;
    const SituacaoListas situacao = CarregaListas(listas, arquivo, interacao);
    Registra(listas, situacao == SituacaoListas::Carregadas ? marca : 0, lidas);
    return situacao;
}

SituacaoListas CarregaListas(ListasReferencia& listas, const fs::path& arquivo,
                             Interacao& interacao) {
    for (const ListaArquivada& lista : kListasArquivadas)
        (listas.*lista.membro).Define({});

    const std::optional<fs::path> encontrado = LocalizaArquivoListas(arquivo);
    if (!encontrado) {
        interacao.Mensagem(
            " As listas do Sistema não foram carregadas!\r O aplicativo será encerrado. \r A "
            "reinstalação do mesmo pode solucionar o problema."_cp);
        return SituacaoListas::ArquivoInexistente;
    }

    // Every member is read before any list is filled: a missing member leaves all lists empty.
    TZLBArchive arquivoListas;
    arquivoListas.OpenArchive(*encontrado);
    std::array<std::string, kListasArquivadas.size()> textos;
    for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
        const int indice = arquivoListas.IndexOf(kListasArquivadas[i].nomeCarga);
        if (indice < 0) throw Falha("File not found in archive");
        // Room for the whole member at once, so that the text is not copied as it grows; the
        // size is the archive's word, so a damaged one gets no more than a list could need.
        TArchiveEntry entrada;
        arquivoListas.GetEntry(indice, entrada);
        std::string espaco;
        if (entrada.FileSize > 0 && entrada.FileSize <= kReservaMaxima) {
            espaco.reserve(static_cast<std::size_t>(entrada.FileSize));
        }
        TArchiveMemoryStream conteudo(std::move(espaco));
        arquivoListas.ExtractToStream(indice, conteudo);
        textos[i] = conteudo.TakeBytes();
    }
    arquivoListas.CloseArchive();

    for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
        (listas.*kListasArquivadas[i].membro) =
            LeTextoLista(std::move(textos[i]), kListasArquivadas[i].aparaEntradas);
    }
    return SituacaoListas::Carregadas;
}

namespace {

void GravaListas(const ListasReferencia& listas, const fs::path& arquivo) {
    // The list files are written in a private folder and packed into a new archive beside the
    // old one; only the complete new archive takes the old one's place.
    const fs::path pastaListas = CriaPastaTemporaria("quenvara-listas-");
    const fs::path pastaDestino = arquivo.has_parent_path() ? arquivo.parent_path() : ".";
    fs::path novoArquivo;
    try {
        for (const ListaArquivada& lista : kListasSalvas) {
            Arquivo saida = Arquivo::Abre(pastaListas / lista.nomeSalvo, Arquivo::Modo::Escrita);
            saida.Escreve(TextoLista(listas.*lista.membro));
            saida.Fecha();
        }
        novoArquivo = CriaArquivoUnico(pastaDestino, ".Listas.lst.");
        RemoveSemFalha(novoArquivo);  // the archive is created by its first member
        TZLBArchive arquivoNovo;
        arquivoNovo.CreateArchive(novoArquivo);
        for (const ListaArquivada& lista : kListasSalvas) {
            arquivoNovo.AddFile(pastaListas / lista.nomeSalvo);
        }
        arquivoNovo.CloseArchive();
        SubstituiArquivo(novoArquivo, arquivo);
    } catch (...) {
        if (!novoArquivo.empty()) RemoveSemFalha(novoArquivo);
        RemovePastaSemFalha(pastaListas);
        throw;
    }
    RemovePastaSemFalha(pastaListas);
}

}  // namespace

void SalvaLista(const ListasReferencia& listas, const fs::path& arquivo) {
    // The user knows "Listas.lst", not the files of ours it is made from.
    FalhasEmNomeDe(arquivo, [&] { GravaListas(listas, arquivo); });
}

void SalvaListaMesclando(ListasReferencia& listas, const fs::path& arquivo, ListasLidas& lidas) {
    const fs::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : fs::path(".");
    const TravaExclusiva trava(pasta / ("." + arquivo.filename().string() + ".trava"), arquivo);
    const std::optional<fs::path> atual = LocalizaArquivoListas(arquivo);
    const std::uint64_t marca =
        atual ? FalhasEmNomeDe(arquivo, [&] { return MarcaDoArquivo(*atual); }) : 0;
    if (atual && marca != lidas.marca) {
        // Another copy saved since: what it saved comes first. An archive that cannot be read
        // has nothing to keep, and is replaced by these lists as they are.
        ListasReferencia doArquivo;
        InteracaoMuda semConversa(false);  // the archive is there: nothing to tell
        bool lido = false;
        try {
            lido = CarregaListas(doArquivo, *atual, semConversa) == SituacaoListas::Carregadas;
        } catch (const Falha&) {
        }
        if (lido) {
            for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
                ListaTextos& nossa = listas.*kListasArquivadas[i].membro;
                nossa.Define(
                    Mescla(doArquivo.*kListasArquivadas[i].membro, nossa, lidas.tamanhos[i]));
            }
        }
    }
    SalvaLista(listas, arquivo);
    Registra(listas, FalhasEmNomeDe(arquivo, [&] { return MarcaDoArquivo(arquivo); }), lidas);
}

ListaTextos LeTextoLista(std::string texto, bool apara) {
    const std::size_t fimTexto = texto.find('\0');
    const std::size_t tamanho = fimTexto == std::string::npos ? texto.size() : fimTexto;
    const char* const dados = texto.data();
    std::vector<ListaTextos::Trecho> trechos;
    std::size_t inicio = 0;
    while (inicio < tamanho) {
        std::size_t fim = inicio;
        while (fim < tamanho && dados[fim] != '\r' && dados[fim] != '\n')
            ++fim;
        std::string_view entrada(dados + inicio, fim - inicio);
        if (apara) entrada = Apara(entrada);
        trechos.push_back({static_cast<std::uint32_t>(entrada.data() - dados),
                           static_cast<std::uint32_t>(entrada.size())});
        if (fim < tamanho && dados[fim] == '\r' && fim + 1 < tamanho && dados[fim + 1] == '\n') {
            ++fim;
        }
        inicio = fim + 1;
    }
    ListaTextos lista;
    lista.Define(std::move(texto), std::move(trechos));
    return lista;
}

std::string TextoLista(const ListaTextos& lista) {
    std::size_t tamanho = 0;
    for (std::size_t i = 0; i < lista.Tamanho(); ++i)
        tamanho += lista.Entrada(i).size() + 2;
    std::string texto;
    texto.reserve(tamanho);
    for (std::size_t i = 0; i < lista.Tamanho(); ++i) {
        texto.append(lista.Entrada(i));
        texto.append("\r\n");
    }
    return texto;
}

}  // namespace quenvara
