#include "correction/CamposBrutos.h"

#include "base/Campos.h"

namespace quenvara {

std::vector<CampoBruto> CamposBrutos(std::string_view bytes, const FormaArquivo& forma) {
    std::vector<CampoBruto> campos;
    const std::size_t passo = forma.Unidade();
    const std::size_t fimLinha = bytes.size() - bytes.size() % passo;
    std::uint32_t aspa = 0;  // the mark that opened the current quote; 0 when none is open
    bool noCampo = false;
    CampoBruto campo;
    constexpr std::size_t kSemValor = std::string_view::npos;
    // The field's value runs from its first to its last unit above code 32.
    const auto encerra = [&](std::size_t fim) {
        campo.fim = fim;
        if (campo.inicioValor == kSemValor) campo.fimValor = campo.inicioValor = campo.inicio;
        campos.push_back(campo);
        noCampo = false;
    };
    std::size_t i = 0;
    for (; i < fimLinha && campos.size() < kCamposLinha; i += passo) {
        const std::uint32_t u = forma.UnidadeEm(bytes, i);
        if (u == 0) break;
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
        if (u == '\'' || u == '"') aspa = aspa == u ? 0 : u;
        if (u > 32) {
            if (campo.inicioValor == kSemValor) campo.inicioValor = i;
            campo.fimValor = i + passo;
        }
    }
    if (noCampo && campos.size() < kCamposLinha) encerra(i);
    return campos;
}

std::string SubstituiValores(std::string_view linha, std::span<const CampoBruto> campos,
                             std::span<const ValorNovo> novos) {
    std::string resultado;
    std::size_t tamanho = linha.size();
    for (const ValorNovo& novo : novos)
        tamanho += novo.bytes.size();
    resultado.reserve(tamanho);
    std::size_t copiado = 0;
    for (const ValorNovo& novo : novos) {
        const CampoBruto& campo = campos[static_cast<std::size_t>(novo.coluna - kPrimeiroCampo)];
        const bool branco = campo.fimValor == campo.inicioValor;
        const std::size_t de = branco ? campo.inicio : campo.inicioValor;
        const std::size_t ate = branco ? campo.fim : campo.fimValor;
        resultado.append(linha.substr(copiado, de - copiado));
        resultado.append(novo.bytes);
        copiado = ate;
    }
    resultado.append(linha.substr(copiado));
    return resultado;
}

}  // namespace quenvara
