#include "validation/CarregarArquivo.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "app/Arquivo.h"
#include "app/Campos.h"
#include "app/Texto.h"
#include "validation/LotesLinhas.h"
#include "validation/MontadorRegistros.h"
#include "validation/PercentualCarga.h"

namespace quenvara {

namespace {

// The record count shown moves at least this often, also while the percentage stays.
constexpr std::int64_t kLinhasEntreProgressos = 4096;

constexpr std::string_view kPrefixoNomeGerado = "TORVANEXA_";
constexpr std::string_view kExtensaoNomeGerado = ".vld";

std::string TextoLinhaCurta(std::int64_t linha) {
    std::string texto("A linha ");
    texto += std::to_string(linha);
    texto += " do arquivo CSV não possui "_cp;
    texto += "\r";
    texto += " todas as colunas e será ignorada."_cp;
    texto += "\r";
    texto += "\r";
    texto += "Deseja continuar a verificação?"_cp;
    return texto;
}

std::string NomeDoArquivoGerado(std::string_view dataGeracao) {
    std::string nome(kPrefixoNomeGerado);
    nome += dataGeracao;
    std::replace(nome.begin() + static_cast<std::ptrdiff_t>(kPrefixoNomeGerado.size()), nome.end(),
                 '/', '_');
    nome += kExtensaoNomeGerado;
    return nome;
}

// Checks the lines of one batch; false when the user stopped at a short line.
bool ConfereLote(DadosSistema& dados, const LoteLinhas& lote, Interacao& interacao,
                 MontadorRegistros& montador, ResultadoCarga& resultado, int& percentual) {
    CamposLinha campos;
    for (std::size_t i = 0; i < lote.Tamanho(); ++i) {
        const LoteLinhas::Linha& linha = lote[i];
        const int novo = PercentualCarga(linha.bytesLidos, dados.TamanhoArquivo);
        if (novo != percentual || linha.numero % kLinhasEntreProgressos == 0) {
            percentual = novo;
            interacao.ProgressoCarga(percentual, dados.QtdRegistros);
        }

        if (linha.qtdCampos < kCamposLinha) {
            resultado.linhasCurtas.push_back(linha.numero);
            if (!interacao.Pergunta("Erro na importação"_cp, TextoLinhaCurta(linha.numero))) {
                interacao.Mensagem(
                    "Importação Cancelada!\rFaça a correção do arquivo e tente novamete."_cp);
                return false;
            }
            continue;
        }
        lote.Campos(i, campos);
        montador.Adiciona(campos);
    }
    if (lote.falha) std::rethrow_exception(lote.falha);
    return true;
}

// Reads every line of the open file; false when the user stopped at a short line.
bool LeLinhas(DadosSistema& dados, Arquivo& arquivo, Interacao& interacao,
              MontadorRegistros& montador, ResultadoCarga& resultado, const OpcoesCarga& opcoes) {
    DivisorLotes divisor(arquivo);
    int percentual = 0;
    bool completo = true;
    // A large file is read and split on a second thread while the records are checked here,
    // where the questions and the progress reach the user. Without a thread to spare, this
    // thread does it all.
    std::optional<LeituraAntecipada> leitura;
    if (std::thread::hardware_concurrency() > 1 &&
        dados.TamanhoArquivo >= opcoes.tamanhoMinimoLeituraAntecipada) {
        try {
            leitura.emplace(divisor);
        } catch (const std::system_error&) {
        }
    }
    LoteLinhas proprio;
    for (;;) {
        const LoteLinhas* lote = &proprio;
        if (leitura) {
            lote = &leitura->Proximo();
        } else {
            divisor.Preenche(proprio);
        }
        if (!ConfereLote(dados, *lote, interacao, montador, resultado, percentual)) {
            completo = false;
            break;
        }
        if (lote->ultimo) break;
    }
    if (completo) interacao.ProgressoCarga(percentual, dados.QtdRegistros);
    return completo;
}

}  // namespace

ResultadoCarga CarregarArquivo(DadosSistema& dados, const std::filesystem::path& NomeArquivo,
                               Interacao& interacao, const OpcoesCarga& opcoes) {
    ResultadoCarga resultado;
    const auto inexistente = [&] {
        interacao.Mensagem("Arquivo inexistente.");
        interacao.FimCarga();
        resultado.situacao = SituacaoCarga::Inexistente;
        return resultado;
    };
    // A folder is no file: it is as missing as a name that is not there.
    const std::optional<std::filesystem::path> caminho = LocalizaArquivo(NomeArquivo);
    std::error_code erro;
    if (!caminho || std::filesystem::is_directory(*caminho, erro)) return inexistente();

    interacao.InicioCarga("Validando Arquivo...");
    Arquivo arquivo = Arquivo::TentaAbrir(*caminho, Arquivo::Modo::LeituraCompartilhada, erro);
    // Gone between the look and the opening: missing all the same.
    if (erro == std::errc::no_such_file_or_directory) return inexistente();
    if (erro) {
        interacao.Mensagem("O arquivo .CSV está aberto. Feche-o e tente novamente!"_cp);
        interacao.FimCarga();
        resultado.situacao = SituacaoCarga::NaoAberto;
        return resultado;
    }

    try {
        MontadorRegistros montador(dados, opcoes.guardaRegistros);
        resultado.interrompido = !LeLinhas(dados, arquivo, interacao, montador, resultado, opcoes);
        dados.NomeArquivoGerado = NomeDoArquivoGerado(montador.UltimaDataGeracao());
    } catch (...) {
        interacao.FimCarga();
        throw;
    }
    interacao.FimCarga();
    return resultado;
}

}  // namespace quenvara
