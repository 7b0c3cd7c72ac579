/*
 * Locates a line's fields as byte ranges and splices new values into those ranges. One scanner
 * serves one-byte and two-byte encodings through a callable that reads the unit at an offset; the
 * offsets it yields are always in bytes, so the replacement can work on the raw line without
 * decoding it.
 */
#include "correction/CamposBrutos.h"

#include <algorithm>

namespace quenvara {

namespace {

// The fields of a line whose unit at byte i `unidade(i)` gives, `passo` bytes each.
template <typename Unidade>
CamposBrutosLinha Divide(std::size_t tamanho, std::size_t passo, std::size_t ate, Unidade unidade) {
    CamposBrutosLinha campos;
    // A trailing partial unit is left out of the scan: 7 bytes in steps of 2 stop at 6.
    const std::size_t fimLinha = tamanho - tamanho % passo;
    std::uint32_t aspa = 0;  // the mark that opened the current quote; 0 when none is open
    bool noCampo = false;
    CampoBruto campo;
    constexpr std::size_t kSemValor = std::string_view::npos;
    // The field's value runs from its first to its last unit above code 32.
    const auto encerra = [&](std::size_t fim) {
        campo.fim = fim;
        if (campo.inicioValor == kSemValor) campo.fimValor = campo.inicioValor = campo.inicio;
        campos.campo[campos.qtd++] = campo;
        noCampo = false;
    };
    std::size_t i = 0;
    for (; i < fimLinha && campos.qtd < ate; i += passo) {
        const std::uint32_t u = unidade(i);
        if (u == 0) break;
        // Skipped before the value's range is touched, so a carriage return at the end stays
        // outside the value and survives a replacement.
        if (u == '\r') continue;
        if (!noCampo) {
            if (u == ' ' || u == ';') continue;
            noCampo = true;
            campo = CampoBruto{i, i, kSemValor, i};
        }
        if (aspa == 0 && u == ';') {
            encerra(i);
            continue;
        }
        // Only the mark that opened a quote closes it; the other one takes its place. In "a;b";c
        // the first semicolon is inside the quote, so the fields are "a;b" and c.
        if (u == '\'' || u == '"') aspa = aspa == u ? 0 : u;
        if (u > 32) {
            if (campo.inicioValor == kSemValor) campo.inicioValor = i;
            campo.fimValor = i + passo;
        }
    }
    // A field still open at the line's end or at a code 0 has no semicolon to close it.
    if (noCampo && campos.qtd < ate) encerra(i);
    return campos;
}

}  // namespace

CamposBrutosLinha CamposBrutos(std::string_view bytes, const FormaArquivo& forma, int ate) {
    // The upper bound keeps the scanner from writing past the array of fields.
    const auto campos = static_cast<std::size_t>(std::clamp(ate, 0, kUltimoCampo));
    if (forma.Unidade() == 1) {
        return Divide(bytes.size(), 1, campos, [bytes](std::size_t i) {
            return std::uint32_t{static_cast<unsigned char>(bytes[i])};
        });
    }
    return Divide(bytes.size(), 2, campos,
                  [bytes, &forma](std::size_t i) { return forma.UnidadeEm(bytes, i); });
}

void SubstituiValores(std::string_view linha, std::span<const CampoBruto> campos,
                      std::span<const ValorNovo> novos, std::string& saida) {
    saida.clear();
    std::size_t copiado = 0;
    for (const ValorNovo& novo : novos) {
        const CampoBruto& campo = campos[static_cast<std::size_t>(novo.coluna - kPrimeiroCampo)];
        const bool branco = campo.fimValor == campo.inicioValor;
        const std::size_t de = branco ? campo.inicio : campo.inicioValor;
        const std::size_t ate = branco ? campo.fim : campo.fimValor;
        // Copies the untouched bytes since the last replacement. Columns out of order would make
        // this unsigned difference wrap. With "AB; 12 ;C" and 345 for the second field, the value
        // spans bytes 4 to 6, giving "AB; 345 ;C".
        saida.append(linha.substr(copiado, de - copiado));
        saida.append(novo.bytes);
        copiado = ate;
    }
    saida.append(linha.substr(copiado));
}

}  // namespace quenvara
