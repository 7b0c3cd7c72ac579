// Fuzz target: loading a record file end to end (lines, splitting, shaping, every check).
//
// The input is the record file. Beyond surviving it, the load must agree with a plain reading
// of the file's rules: the file is UTF-8 or Windows-1252 as its whole bytes say, a UTF-8 one
// converted at once; lines end at line feeds, carriage returns never belong to a line, a code
// 26 where a line begins ends the file; fields come from SeparaCampos, each trimmed and cut to
// its width; a line of fewer than 24 fields asks the user. The same file read again in tiny
// blocks must give the same fields, and the error rows must match the records' status.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ApoioFuzz.h"
#include "apoio/SeparaCampos.h"
#include "base/Arquivo.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "base/Falha.h"
#include "base/Interacao.h"
#include "base/Texto.h"
#include "validation/CarregarArquivo.h"
#include "validation/ConversaoUtf16.h"
#include "validation/ConversaoUtf8.h"
#include "validation/DivisorCampos.h"
#include "validation/LeitorLinhas.h"
#include "validation/NormalizaData.h"

namespace quenvara::fuzz {
namespace {

// Answers Yes to every question but the one numbered `perguntaNao` (from 1; 0 for none).
class InteracaoFuzz : public Interacao {
  public:
    explicit InteracaoFuzz(int perguntaNao) : perguntaNao_(perguntaNao) {}
    void Mensagem(std::string_view) override { ++mensagens; }
    bool Pergunta(std::string_view, std::string_view) override {
        return ++perguntas != perguntaNao_;
    }
    void InicioCarga(std::string_view) override { ++inicios; }
    void ProgressoCarga(int percentual, std::int64_t) override {
        Exige(percentual >= 0 && percentual <= 100, "the gauge left 0 to 100");
    }
    void FimCarga() override { ++fins; }
    std::optional<std::filesystem::path> EscolhePasta(std::string_view) override { return {}; }

    int mensagens = 0;
    int perguntas = 0;
    int inicios = 0;
    int fins = 0;

  private:
    int perguntaNao_;
};

void DefineListas(ListasReferencia& listas) {
    listas.ListaPaises.Define({"BRASIL", "ALEMANHA", std::string("PERÚ"_cp), " CHILE "});
    listas.ListaPRelacionados.Define({"Deutschland <--> ALEMANHA", "USA <--> ESTADOS UNIDOS",
                                      "x <--> y <--> z", "semseparador", ""});
    listas.ListaUf.Define({"SP", "RJ", "MG"});
    listas.ListaMarcas.Define({"TAURUS", "GLOCK ", ""});
    listas.ListaEspecies.Define({"PISTOLA", std::string("REVÓLVER"_cp)});
    listas.ListaModelos.Define({"PT 92", "G17"});
    listas.ListaCalibres.Define({"9MM", ".38 SPL"});
}

// The file as cp1252, its encoding decided and the conversion made on all of it at once.
struct TextoCp1252 {
    std::string texto;
    CodificacaoArquivo codificacao = CodificacaoArquivo::Windows1252;
    std::int64_t substituidos = 0;
};

TextoCp1252 ComoCp1252(std::string_view bytes) {
    TextoCp1252 resultado{std::string(bytes)};
    const bool utf16le = bytes.substr(0, 2) == "\xFF\xFE";
    if (utf16le || bytes.substr(0, 2) == "\xFE\xFF") {
        resultado.texto.erase(0, 2);
        const TrechoConvertido trecho =
            ConverteUtf16EmCp1252(resultado.texto.data(), resultado.texto.size(), true, !utf16le);
        resultado.texto.resize(trecho.saida);
        resultado.codificacao = utf16le ? CodificacaoArquivo::Utf16LE : CodificacaoArquivo::Utf16BE;
        resultado.substituidos = trecho.substituidos;
        return resultado;
    }
    const bool marca = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    ValidadorUtf8 validador;
    validador.Alimenta(bytes.data(), bytes.size());
    const bool alto = PrimeiroByteAlto(bytes.data(), bytes.size()) < bytes.size();
    if (!marca && !(alto && validador.Completo())) return resultado;
    resultado.texto.erase(0, marca ? 3 : 0);
    const TrechoConvertido trecho =
        ConverteUtf8EmCp1252(resultado.texto.data(), resultado.texto.size(), true);
    resultado.texto.resize(trecho.saida);
    resultado.codificacao = CodificacaoArquivo::Utf8;
    resultado.substituidos = trecho.substituidos;
    return resultado;
}

// The lines of the file by the rules above, without their line ends.
std::vector<std::string> Linhas(std::string_view texto) {
    std::vector<std::string> linhas;
    std::size_t i = 0;
    while (i < texto.size() && texto[i] != 26) {
        std::string linha;
        for (; i < texto.size() && texto[i] != '\n'; ++i) {
            if (texto[i] != '\r') linha.push_back(texto[i]);
        }
        linhas.push_back(std::move(linha));
        ++i;  // over the line feed
    }
    return linhas;
}

// A field as its cell keeps it before the special columns are shaped.
std::string Cortado(std::string_view campo, int coluna) {
    return std::string(Apara(campo).substr(
        0, static_cast<std::size_t>(kLarguraCampo[static_cast<std::size_t>(coluna)])));
}

std::string SemApostrofos(std::string texto) {
    std::replace(texto.begin(), texto.end(), '\'', '"');
    return texto;
}

// Reads the file again through blocks of `bloco` bytes and compares every line's fields.
void ConfereEmBlocos(const std::filesystem::path& caminho, std::size_t bloco,
                     const std::vector<std::vector<std::string>>& camposPorLinha) {
    Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
    LeitorLinhas leitor(arquivo, bloco);
    DivisorCampos divisor(kLargurasLinha);
    std::size_t linha = 0;
    while (leitor.ProximaLinha()) {
        Exige(linha < camposPorLinha.size(), "more lines in small blocks");
        divisor.Inicia();
        for (std::string_view pedaco = leitor.Pedaco(); !pedaco.empty(); pedaco = leitor.Pedaco()) {
            divisor.Alimenta(pedaco);
            // Half the time the rest of a complete line is skipped, as the loader does.
            if (divisor.Concluido() && bloco % 2 == 0) break;
        }
        leitor.PulaResto();
        divisor.Termina();
        const auto& campos = camposPorLinha[linha];
        const std::size_t esperados = std::min(campos.size(), kCamposLinha);
        Exige(divisor.QtdCampos() == esperados, "field count differs in small blocks");
        for (std::size_t k = 0; k < esperados; ++k) {
            Exige(divisor.Campo(k) == Cortado(campos[k], static_cast<int>(k) + kPrimeiroCampo),
                  "a field differs in small blocks");
        }
        ++linha;
    }
    Exige(linha == camposPorLinha.size(), "fewer lines in small blocks");
}

}  // namespace
}  // namespace quenvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace quenvara;
    using namespace quenvara::fuzz;
    const std::filesystem::path caminho = PastaPrivada() / "vendas.csv";
    Grava(caminho, dados, tamanho);
    const TextoCp1252 cp1252 =
        ComoCp1252(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
    const std::string_view texto = cp1252.texto;

    // Which question gets No follows from the input, so the fuzzer reaches both answers.
    const int perguntaNao = tamanho % 4 == 3 ? static_cast<int>(tamanho / 4 % 8) : 0;
    InteracaoFuzz interacao(perguntaNao);
    ListasReferencia listas;
    DefineListas(listas);
    TabelaRegistros tabela;
    TabelaErros erros;
    ResultadoCarga resultado;
    try {
        resultado = CarregarArquivo(caminho, static_cast<std::int64_t>(tamanho),
                                    {listas, tabela, erros}, interacao);
    } catch (const Falha& falha) {
        Falhou("the load of a readable file failed: " + falha.Texto());
    }
    Exige(resultado.situacao == SituacaoCarga::Carregado, "a readable file was not loaded");
    Exige(interacao.inicios == 1 && interacao.fins == 1, "the gauge was not shown and hidden");

    // What the load should have made of the file.
    const std::vector<std::string> linhas = Linhas(texto);
    std::vector<std::vector<std::string>> camposPorLinha;
    for (const std::string& linha : linhas)
        camposPorLinha.push_back(teste::SeparaCampos(linha));
    std::vector<const std::vector<std::string>*> registros;
    std::vector<LinhaComDadosIgnorados> comDadosIgnorados;
    int perguntas = 0;
    bool interrompido = false;
    for (std::size_t i = 0; i < camposPorLinha.size(); ++i) {
        const auto& campos = camposPorLinha[i];
        if (campos.size() < kCamposLinha) {
            if (++perguntas == perguntaNao) {
                interrompido = true;
                break;
            }
            continue;
        }
        registros.push_back(&campos);
        if (const DadosIgnorados onde = teste::DadosIgnoradosDaLinha(linhas[i]);
            onde != DadosIgnorados::Nenhum) {
            comDadosIgnorados.push_back({static_cast<std::int64_t>(i + 1), onde});
        }
    }
    Exige(resultado.linhasComDadosIgnorados == comDadosIgnorados,
          "the lines with data ignored differ");
    if (!interrompido) {
        Exige(resultado.codificacao == cp1252.codificacao, "the encoding differs");
        Exige(resultado.caracteresSubstituidos == cp1252.substituidos,
              "the count of characters replaced differs");
    }
    Exige(interacao.perguntas == perguntas, "the short lines were not all asked about");
    Exige(resultado.interrompido == interrompido, "the stop was not reported");
    Exige(interacao.mensagens == (interrompido ? 1 : 0), "unexpected messages");
    Exige(resultado.qtdRegistros == static_cast<std::int64_t>(registros.size()),
          "the record count differs");
    Exige(tabela.QtdRegistros() == resultado.qtdRegistros, "the table's count differs");

    std::vector<bool> comErro(registros.size() + 1, false);
    std::int64_t anterior = 1;
    for (std::int64_t linha = 1; linha <= erros.QtdErros(); ++linha) {
        const std::int64_t registro = erros.Registro(linha);
        const int codigo = erros.Codigo(linha);
        Exige(registro >= anterior && registro <= resultado.qtdRegistros,
              "error rows out of record order");
        Exige(codigo >= 1 && codigo <= 28 && codigo != 22 && codigo != 24, "an unknown code");
        comErro[static_cast<std::size_t>(registro)] = true;
        anterior = registro;
    }

    std::string ultimaData;
    for (std::size_t r = 0; r < registros.size(); ++r) {
        const auto& campos = *registros[r];
        const auto linha = static_cast<std::int64_t>(r + 1);
        Exige(tabela.Celula(0, linha) == std::to_string(linha), "a record number is wrong");
        Exige(tabela.Faltoso(linha) == comErro[r + 1], "the status disagrees with the errors");
        for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
            const std::string cortado =
                Cortado(campos[static_cast<std::size_t>(coluna - 1)], coluna);
            std::string esperado = cortado;
            if (coluna == kColunaDataNota) esperado = std::string(Apara(NormalizaData(cortado)));
            if (coluna == kColunaPais) {
                Exige(tabela.Celula(coluna, linha).find('\'') == std::string_view::npos,
                      "an apostrophe stayed in the country");
                continue;  // may be replaced by its official name
            }
            Exige(tabela.Celula(coluna, linha) == SemApostrofos(esperado), "a cell differs");
        }
        ultimaData = Cortado(campos[kColunaDataGeracao - 1], kColunaDataGeracao);
    }
    std::replace(ultimaData.begin(), ultimaData.end(), '/', '_');
    Exige(resultado.nomeArquivoGerado == "TORVANEXA_" + ultimaData + ".vld",
          "the import file's name differs");

    ConfereEmBlocos(caminho, 1 + tamanho % 7, camposPorLinha);
    return 0;
}
