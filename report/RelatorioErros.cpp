#include "report/RelatorioErros.h"

#include "base/Arquivo.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

namespace quenvara {

namespace fs = std::filesystem;

LinhaRelatorio LinhaDoErro(const TabelaErros& erros, const TabelaRegistros& registros,
                           std::int64_t linha) {
    LinhaRelatorio relatorio;
    relatorio.registro = erros.Registro(linha);
    relatorio.codigo = erros.Codigo(linha);
    erros.Mensagem(linha, relatorio.mensagem);
    const DefinicaoErro* definicao = DefinicaoDoErro(relatorio.codigo);
    if (definicao == nullptr) return relatorio;
    relatorio.campo = kCabecalhoRegistro[static_cast<std::size_t>(definicao->coluna)];
    relatorio.valor = definicao->citaValor
                          ? erros.Valor(linha)
                          : registros.Celula(definicao->coluna, relatorio.registro);
    return relatorio;
}

void AcrescentaCampoCsv(std::string& saida, std::string_view campo) {
    const bool aspas = campo.find_first_of(";\"\r\n") != std::string_view::npos ||
                       (!campo.empty() && (EhBranco(campo.front()) || EhBranco(campo.back())));
    if (!aspas) {
        saida.append(campo);
        return;
    }
    saida.push_back('"');
    for (const char c : campo) {
        if (c == '"') saida.push_back('"');
        saida.push_back(c);
    }
    saida.push_back('"');
}

void AcrescentaCabecalhoCsv(std::string& saida) {
    saida.append("Registro;Código;Erro;Campo;Valor\r\n"_cp);
}

void AcrescentaLinhaCsv(std::string& saida, const LinhaRelatorio& linha) {
    saida.append(std::to_string(linha.registro)).push_back(';');
    saida.append(std::to_string(linha.codigo)).push_back(';');
    AcrescentaCampoCsv(saida, linha.mensagem);
    saida.push_back(';');
    AcrescentaCampoCsv(saida, linha.campo);
    saida.push_back(';');
    AcrescentaCampoCsv(saida, linha.valor);
    saida.append("\r\n");
}

void GravaCsvErros(const TabelaErros& erros, const TabelaRegistros& registros,
                   const fs::path& destino) {
    FalhasEmNomeDe(destino, [&] {
        const fs::path pasta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
        const fs::path parcial = CriaArquivoUnico(pasta, ".quenvara-csv-");
        try {
            Arquivo saida = Arquivo::Abre(parcial, Arquivo::Modo::Escrita);
            std::string bloco;
            AcrescentaCabecalhoCsv(bloco);
            for (std::int64_t linha = 1; linha <= erros.QtdErros(); ++linha) {
                AcrescentaLinhaCsv(bloco, LinhaDoErro(erros, registros, linha));
                if (bloco.size() >= (std::size_t{1} << 20)) {
                    saida.Escreve(bloco);
                    bloco.clear();
                }
            }
            saida.Escreve(bloco);
            saida.Fecha();
            SubstituiArquivo(parcial, destino);
        } catch (...) {
            RemoveSemFalha(parcial);
            throw;
        }
    });
}

}  // namespace quenvara
