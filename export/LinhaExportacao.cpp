/*
 * Builds the fixed-width line of one table row: one routine pads and cleans the fields directly in
 * the caller's buffer, and the other wraps it to return the line alone.
 */
#include "export/LinhaExportacao.h"

#include <algorithm>

#include "base/Campos.h"

namespace quenvara {

std::string CompletaEspacos(std::string_view texto, std::size_t largura) {
    std::string resultado(texto);
    if (resultado.size() < largura) resultado.append(largura - resultado.size(), ' ');
    return resultado;
}

void AcrescentaLinhaExportacao(const TabelaRegistros& registros, std::int64_t linha,
                               std::string& saida) {
    const std::size_t inicio = saida.size();
    const VistasRegistro celulas = registros.Celulas(linha);
    for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
        const std::string_view celula = celulas[static_cast<std::size_t>(coluna)];
        const auto largura = static_cast<std::size_t>(kLarguraCampo[coluna]);
        saida.append(celula);
        // The test keeps the unsigned subtraction from wrapping when a cell fills its width.
        if (celula.size() < largura) saida.append(largura - celula.size(), ' ');
    }
    // Starts at `inicio`, so text already in `saida` keeps its underscores; "AB_1" in a field of 6
    // becomes "AB 1" plus two spaces.
    std::replace(saida.begin() + static_cast<std::ptrdiff_t>(inicio), saida.end(), '_', ' ');
    saida.append("\r\n");
}

std::string LinhaExportacao(const TabelaRegistros& registros, std::int64_t linha) {
    std::string resultado;
    AcrescentaLinhaExportacao(registros, linha, resultado);
    // Drops the CR LF that the call above put last.
    resultado.resize(resultado.size() - 2);
    return resultado;
}

}  // namespace quenvara
