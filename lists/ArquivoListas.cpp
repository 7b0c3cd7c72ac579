#include "lists/ArquivoListas.h"

#include <algorithm>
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

// A hash of an archive's bytes, which tells one saving of it from another; never 0, which
// stands for no archive.
std::uint64_t MarcaDosBytes(std::string_view bytes) {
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

// Fills the seven lists from the open archive. Every member is read before any list is filled:
// a missing member leaves all lists empty.
void LeListas(ListasReferencia& listas, TZLBArchive& arquivoListas) {
    std::array<std::string, kListasArquivadas.size()> textos;
    for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
        const int indice = arquivoListas.IndexOf(kListasArquivadas[i].nomeCarga);
        if (indice < 0) throw ArchiveFailure("File not found in archive");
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
}

// The loading, keeping in `marca` (when given) the mark of the bytes read.
SituacaoListas Carrega(ListasReferencia& listas, const fs::path& arquivo, Interacao& interacao,
                       std::uint64_t* marca) {
    for (const ListaArquivada& lista : kListasArquivadas)
        (listas.*lista.membro).Define({});

    const std::optional<fs::path> encontrado = LocalizaArquivoListas(arquivo);
    if (!encontrado) {
        interacao.Mensagem(
            " As listas do Sistema não foram carregadas!\r O aplicativo será encerrado. \r A "
            "reinstalação do mesmo pode solucionar o problema."_cp);
        return SituacaoListas::ArquivoInexistente;
    }

    // Read whole at one time: another copy of the program that replaces the archive meanwhile
    // (it saves into a new file, which then takes the old one's name) is not seen halfway.
    TZLBArchive arquivoListas;
    arquivoListas.OpenArchiveImage(*encontrado);
    if (marca) *marca = MarcaDosBytes(arquivoListas.ImageBytes());
    LeListas(listas, arquivoListas);
    return SituacaoListas::Carregadas;
}

}  // namespace

SituacaoListas CarregaListas(ListasReferencia& listas, const fs::path& arquivo,
                             Interacao& interacao, ListasLidas& lidas) {
    std::uint64_t marca = 0;
    const SituacaoListas situacao = Carrega(listas, arquivo, interacao, &marca);
    Registra(listas, situacao == SituacaoListas::Carregadas ? marca : 0, lidas);
    return situacao;
}

SituacaoListas CarregaListas(ListasReferencia& listas, const fs::path& arquivo,
                             Interacao& interacao) {
    return Carrega(listas, arquivo, interacao, nullptr);
}

namespace {

// What a saving of the lists names after the archive it saves (cp1252): the new archive that
// is copied beside it, "." and its name and "." before ten letters and digits; the lock beside
// it, "." and its name and ".trava"; and the private working folder in the system's temporary
// folder, which carries a mark of the archive's place, so that the next saving of the same archive
// knows the folder for one of its own.
// "." and the archive's name (a character that cp1252 text lacks as "_") and `fim`.
std::string NomeDaGravacao(const fs::path& real, std::string_view fim) {
    std::string nome(".");
    nome.append(TextoDoCaminho(real.filename()));
    nome.append(fim);
    std::replace(nome.begin(), nome.end(), '?', '_');
    return nome;
}

std::string PrefixoParcial(const fs::path& real) {
    return NomeDaGravacao(real, ".");
}

std::string PrefixoTrabalho(const fs::path& real) {
    std::error_code erro;
    fs::path absoluto = fs::weakly_canonical(real, erro);
    if (erro) absoluto = real;
    static constexpr char kHex[] = "0123456789abcdef";
    const std::uint64_t marca = HashBytes(TextoDoCaminho(absoluto));
    std::string prefixo = "quenvara-listas-";
    for (int deslocamento = 60; deslocamento >= 0; deslocamento -= 4)
        prefixo.push_back(kHex[(marca >> deslocamento) & 15]);
    prefixo.push_back('-');
    return prefixo;
}

// Removes from `pasta` every entry named as `prefixo` makes (CriaArquivoUnico, CriaPastaUnica).
void RemoveNomeadosComo(const fs::path& pasta, std::string_view prefixo) {
    std::error_code erro;
    std::vector<fs::path> sobras;
    for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        if (NomeUnicoDe(TextoDoCaminho(it->path().filename()), prefixo)) {
            sobras.push_back(it->path());
        }
    }
    for (const fs::path& sobra : sobras)
        RemovePastaSemFalha(sobra);
}

// The lock every saving of the archive `real` (`arquivo` as the user named it) holds. Once it
// is held no other saving of the archive is under way: whatever a saving that was ended
// midway left behind under the names of NomeDaGravacao goes.
class TravaListas {
  public:
    TravaListas(const fs::path& real, const fs::path& arquivo)
        : trava_(PastaDe(real) / CaminhoDoTexto(NomeDaGravacao(real, ".trava")), arquivo) {
        RemoveNomeadosComo(PastaDe(real), PrefixoParcial(real));
        std::error_code erro;
        const fs::path temporaria = fs::temp_directory_path(erro);
        if (!erro) RemoveNomeadosComo(temporaria, PrefixoTrabalho(real));
    }

  private:
    TravaExclusiva trava_;
};

// The archive component for the lists' own archive: the file it rebuilds the archive in is
// made in the lists' working folder too, so that whatever a saving leaves is in one place.
class PacoteListas : public TZLBArchive {
  public:
    explicit PacoteListas(fs::path pasta) : pasta_(std::move(pasta)) {}
    void MakeTempFileName(fs::path& Name) override { Name = CriaArquivoUnico(pasta_, "ZLB"); }

  private:
    fs::path pasta_;
};

// Writes the seven lists into a new archive that takes the place of `real` once complete, and
// gives the mark of its bytes. The list files and the archive are made in a private working
// folder; the archive is then written beside `real`, whose place it takes.
std::uint64_t GravaListas(const ListasReferencia& listas, const fs::path& real) {
    const fs::path pastaListas = CriaPastaTemporaria(PrefixoTrabalho(real));
    std::string bytes;
    try {
        for (const ListaArquivada& lista : kListasSalvas) {
            Arquivo saida = Arquivo::Abre(pastaListas / lista.nomeSalvo, Arquivo::Modo::Escrita);
            saida.Escreve(TextoLista(listas.*lista.membro));
            saida.Fecha();
        }
        const fs::path pacote = pastaListas / "Listas.lst";
        PacoteListas arquivoNovo(pastaListas);
        arquivoNovo.CreateArchive(pacote);
        for (const ListaArquivada& lista : kListasSalvas) {
            arquivoNovo.AddFile(pastaListas / lista.nomeSalvo);
        }
        arquivoNovo.CloseArchive();

        Arquivo entrada = Arquivo::Abre(pacote, Arquivo::Modo::LeituraCompartilhada);
        bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(entrada.Tamanho(), 0)));
        bytes.resize(entrada.Le(bytes.data(), bytes.size()));
        entrada.Fecha();
        GravaSubstituindo(real, PrefixoParcial(real), [&](const fs::path& parcial) {
            Arquivo saida = Arquivo::Abre(parcial, Arquivo::Modo::Escrita);
            saida.Escreve(bytes);
            saida.Fecha();
        });
    } catch (...) {
        RemovePastaSemFalha(pastaListas);
        throw;
    }
    RemovePastaSemFalha(pastaListas);
    return MarcaDosBytes(bytes);
}

}  // namespace

void SalvaLista(const ListasReferencia& listas, const fs::path& arquivo) {
    // The user knows "Listas.lst", not the files of ours it is made from.
    const fs::path real = FalhasEmNomeDe(arquivo, [&] { return DestinoDaGravacao(arquivo); });
    const TravaListas trava(real, arquivo);
    FalhasEmNomeDe(arquivo, [&] { GravaListas(listas, real); });
}

void SalvaListaMesclando(ListasReferencia& listas, const fs::path& arquivo, ListasLidas& lidas) {
    const fs::path real = FalhasEmNomeDe(arquivo, [&] { return DestinoDaGravacao(arquivo); });
    const TravaListas trava(real, arquivo);
    if (const std::optional<fs::path> atual = LocalizaArquivoListas(arquivo)) {
        TZLBArchive doDisco;
        FalhasEmNomeDe(arquivo, [&] {
            Arquivo entrada = Arquivo::Abre(*atual, Arquivo::Modo::LeituraCompartilhada);
            std::string bytes(
                static_cast<std::size_t>(std::max<std::int64_t>(entrada.Tamanho(), 0)), '\0');
            bytes.resize(entrada.Le(bytes.data(), bytes.size()));
            const std::uint64_t marca = MarcaDosBytes(bytes);
            if (marca == lidas.marca) return;
            // Another copy saved since: what it saved comes first. An archive that cannot be
            // read has nothing to keep, and is replaced by these lists as they are.
            ListasReferencia doArquivo;
            try {
                doDisco.OpenArchiveImage(std::move(bytes), *atual);
                LeListas(doArquivo, doDisco);
            } catch (const Falha&) {
                return;
            }
            for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
                ListaTextos& nossa = listas.*kListasArquivadas[i].membro;
                nossa.Define(
                    Mescla(doArquivo.*kListasArquivadas[i].membro, nossa, lidas.tamanhos[i]));
            }
        });
    }
    const std::uint64_t marca = FalhasEmNomeDe(arquivo, [&] { return GravaListas(listas, real); });
    Registra(listas, marca, lidas);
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
