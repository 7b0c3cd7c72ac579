#include "export/GeracaoImportacao.h"

#include <algorithm>
#include <array>

#include "archive/ZLIBArchive.h"
#include "base/Arquivo.h"
#include "base/Falha.h"
#include "base/NomeImportacao.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "export/Embaralhamento.h"
#include "export/LinhaExportacao.h"
#include "lists/ArquivoListas.h"

namespace quenvara {

namespace fs = std::filesystem;

namespace {

// The most a zlib stream can grow when it is inflated, per byte.
constexpr std::int64_t kExpansaoMaxima = 1032;

// Removes a private working folder with whatever it holds, whichever way the work ends.
class PastaDeTrabalho {
  public:
    explicit PastaDeTrabalho(std::string_view prefixo) : caminho_(CriaPastaTemporaria(prefixo)) {}
    ~PastaDeTrabalho() { RemovePastaSemFalha(caminho_); }
    PastaDeTrabalho(const PastaDeTrabalho&) = delete;
    PastaDeTrabalho& operator=(const PastaDeTrabalho&) = delete;
    fs::path operator/(std::string_view nome) const { return caminho_ / nome; }

  private:
    fs::path caminho_;
};

void GravaLinhasRegistros(const TabelaRegistros& registros, const fs::path& destino) {
    Arquivo saida = Arquivo::Abre(destino, Arquivo::Modo::Escrita);
    std::string bloco;
    bloco.reserve((std::size_t{1} << 20) + 4096);
    // The record lines, then the line of blanks that ends "temp.1" (that of the empty row the
    // record grid always has after its last record).
    for (std::int64_t linha = 1; linha <= registros.QtdRegistros() + 1; ++linha) {
        AcrescentaLinhaExportacao(registros, linha, bloco);
        if (bloco.size() >= (std::size_t{1} << 20)) {
            saida.Escreve(bloco);
            bloco.clear();
        }
    }
    saida.Escreve(bloco);
    saida.Fecha();
}

void GravaLista(const ListaTextos& lista, const fs::path& destino) {
    Arquivo saida = Arquivo::Abre(destino, Arquivo::Modo::Escrita);
    saida.Escreve(TextoLista(lista));
    saida.Fecha();
}

}  // namespace

std::string NomeArquivoImportacao(std::string_view nomeArquivoGerado) {
    std::string nome(nomeArquivoGerado);
    for (char& c : nome) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    return nome;
}

namespace {

// The import file `destino`, built in a private folder and put in place only when complete.
void GravaImportacao(const ConteudoImportacao& conteudo, const fs::path& destino) {
    const ListasReferencia& listas = conteudo.listas;
    const std::array<const ListaTextos*, 5> listasExportadas = {
        &listas.ListaPRelacionados, &listas.ListaMarcas, &listas.ListaEspecies,
        &listas.ListaModelos, &listas.ListaCalibres};

    // Everything but the final file is built in a private folder of our own, so that nothing of
    // the user's in the chosen folder is touched.
    // The target is checked first (a folder or a device in its place is refused), and the
    // file that takes its place is made beside it.
    GravaSubstituindo(
        destino, "." + std::string(kPrefixoImportacao) + "-", [&](const fs::path& parcial) {
            PastaDeTrabalho trabalho("quenvara-gerar-");
            GravaLinhasRegistros(conteudo.registros, trabalho / "temp.1");

            TZLBArchive pacote;
            pacote.CreateArchive(trabalho / "temp.0");
            pacote.AddFile(trabalho / "temp.1");
            for (std::size_t i = 0; i < listasExportadas.size(); ++i) {
                GravaLista(*listasExportadas[i], trabalho / ("temp." + std::to_string(i + 2)));
            }
            for (std::size_t i = 0; i < listasExportadas.size(); ++i) {
                pacote.AddFile(trabalho / ("temp." + std::to_string(i + 2)));
            }
            pacote.CloseArchive();
            EmbaralhaArquivo(trabalho / "temp.0", parcial, ChaveEmbaralhamento);
        });
}

}  // namespace

fs::path GravaArquivoImportacao(const ConteudoImportacao& conteudo, const fs::path& pasta) {
    const fs::path destino =
        pasta / CaminhoDoTexto(NomeArquivoImportacao(conteudo.nomeArquivoGerado));
    // The user knows the folder and the import file, not the files of ours it is made from.
    FalhasEmNomeDe(destino, [&] { GravaImportacao(conteudo, destino); });
    return destino;
}

std::string_view LegendaLinhasIgnoradas(const LinhasIgnoradas& ignoradas) {
    return ignoradas.SemLinhasCurtas() ? kLegendaDadosPerdidos : kLegendaLinhasIgnoradas;
}

std::string PerguntaLinhasIgnoradas(const LinhasIgnoradas& ignoradas) {
    std::string texto = AvisoLinhasIgnoradas(ignoradas);
    texto += ignoradas.SemDadosPerdidos()
                 ? "\r\rDeseja gerar o arquivo de importação sem essas linhas?"_cp
                 : "\r\rDeseja gerar o arquivo de importação assim mesmo?"_cp;
    return texto;
}

std::optional<fs::path> GerarArquivoImportacao(const ConteudoImportacao& conteudo,
                                               bool ArquivoAberto, std::int64_t TotalErros,
                                               Interacao& interacao,
                                               const LinhasIgnoradas& ignoradas) {
    if (!ArquivoAberto) {
        interacao.Mensagem("Não foi aberto nenhum arquivo!"_cp);
        return std::nullopt;
    }
    if (TotalErros > 0) {
        interacao.Mensagem("O arquivo não poderá ser salvo enquanto existirem erros!"_cp);
        return std::nullopt;
    }
    if (conteudo.registros.QtdRegistros() == 0) {
        interacao.Mensagem(kTextoSemRegistros);
        return std::nullopt;
    }
    // No sale is left out of the import file, nor any of its data lost, without the user saying
    // so, once more.
    if (!ignoradas.Vazia() && !interacao.Pergunta(LegendaLinhasIgnoradas(ignoradas),
                                                  PerguntaLinhasIgnoradas(ignoradas))) {
        return std::nullopt;
    }
    const std::optional<fs::path> pasta = interacao.EscolhePasta("Gerar Arquivo");
    if (!pasta) return std::nullopt;

    const fs::path gerado = GravaArquivoImportacao(conteudo, *pasta);
    std::string mensagem("O arquivo ");
    mensagem.append(TextoDoCaminho(gerado.filename()));
    mensagem.append(" gerado");
    mensagem.append("\r");
    mensagem.append(" foi salvo no diretório selecionado!"_cp);
    // Which folder that was, so that the file is found again.
    mensagem.append("\r");
    mensagem.append(TextoDoCaminho(*pasta));
    interacao.Mensagem(mensagem);
    return gerado;
}

std::vector<std::string> ExtraiArquivoImportacao(const fs::path& arquivo, const fs::path& pasta) {
    // What is no import file (a file of something else, an empty one, an archive without a
    // member) is said in those words; the archive component's own text follows.
    const auto naoEhImportacao = [&](std::string_view detalhe) {
        std::string texto("O arquivo \"");
        texto.append(TextoDoCaminho(arquivo));
        texto.append("\" não é um arquivo de importação"_cp);
        texto.append(detalhe);
        return Falha(std::move(texto));
    };
    std::error_code erro;
    if (fs::is_regular_file(arquivo, erro) && fs::file_size(arquivo, erro) == 0 && !erro) {
        throw naoEhImportacao(": está vazio"_cp);
    }
    PastaDeTrabalho trabalho("quenvara-extrair-");
    const fs::path pacote = trabalho / "temp.0";
    EmbaralhaArquivo(arquivo, pacote, ChaveEmbaralhamento);

    TZLBArchive leitor;
    try {
        leitor.OpenArchive(pacote);
    } catch (const FalhaArquivo&) {
        throw;
    } catch (const Falha& falha) {
        throw naoEhImportacao(" (" + falha.Texto() + ")");
    }
    if (leitor.FileCount() == 0) throw naoEhImportacao(": não contém nenhum arquivo"_cp);
    // Deflate shrinks nothing by more than about 1032 to 1: members that claim more than that
    // share their data, and unpacking them would only fill the disk.
    const auto tamanho = static_cast<std::int64_t>(fs::file_size(pacote, erro));
    std::int64_t declarado = 0;
    for (int i = 0; i < leitor.FileCount(); ++i) {
        TArchiveEntry entrada;
        leitor.GetEntry(i, entrada);
        declarado += std::max(entrada.FileSize, 0);
    }
    if (erro || declarado > kExpansaoMaxima * tamanho) {
        throw Falha(
            "O arquivo de importação está danificado: seus membros somam mais do que ele "
            "pode conter."_cp);
    }
    // Every member's bytes are checked against the CRC the archive keeps for them: a member
    // altered since it was packed is named, and nothing of it is written.
    leitor.CheckCRC = true;
    std::vector<std::string> nomes;
    for (int i = 0; i < leitor.FileCount(); ++i) {
        TArchiveEntry entrada;
        leitor.GetEntry(i, entrada);
        try {
            leitor.ExtractFile(pasta, entrada.FilePath + entrada.FileName);
        } catch (const Falha& falha) {
            // The member's data (the component's texts for it): said with its name.
            const std::string indice = "File (" + std::to_string(i) + ") ";
            if (falha.Texto() != indice + "failed CRC check" &&
                falha.Texto() != indice + "is corrupt") {
                throw;
            }
            std::string texto("O arquivo \"");
            texto.append(entrada.FileName);
            texto.append("\" do arquivo de importação está danificado e não foi extraído ("_cp);
            texto.append(falha.Texto());
            texto.push_back(')');
            throw Falha(std::move(texto));
        }
        nomes.push_back(entrada.FileName);
    }
    leitor.CloseArchive();
    return nomes;
}

}  // namespace quenvara
