// Fuzz target: a field of a record file's line given a new value in the line's own bytes.
//
// The input is: a byte choosing the field (1 to 24) and the encoding (Windows-1252, UTF-8 with
// or without its mark, UTF-16 of either order), the new value up to the first line feed, and
// then the line. When the value is one a correction takes (correction/ValorCorrigido.h) and the
// line has all its fields, the line with the value put in must read, field by field, as the old
// one with that field's value the new one: the value checks alone keep the fields where they
// were. The bytes outside the old value stay as they were.
#include <cstdint>
#include <string>
#include <string_view>

#include "ApoioFuzz.h"
#include "base/Campos.h"
#include "base/Texto.h"
#include "correction/CamposBrutos.h"
#include "correction/FormaArquivo.h"
#include "correction/ValorCorrigido.h"
#include "validation/DivisorCampos.h"

namespace quenvara::fuzz {
namespace {

constexpr CodificacaoArquivo kCodificacoes[] = {
    CodificacaoArquivo::Windows1252, CodificacaoArquivo::Utf8, CodificacaoArquivo::Utf16LE,
    CodificacaoArquivo::Utf16BE};

// The fields of a line of the file's bytes, read as the loading reads it, as the loading keeps
// them.
std::vector<std::string> Campos(DivisorCampos& divisor, std::string_view bytes,
                                const FormaArquivo& forma) {
    std::string linha;
    LinhaEmCp1252(bytes, forma, linha);
    divisor.Inicia();
    divisor.Alimenta(linha);
    divisor.Termina();
    std::vector<std::string> campos;
    for (std::size_t k = 0; k < divisor.QtdCampos(); ++k)
        campos.emplace_back(divisor.Campo(k));
    return campos;
}

}  // namespace
}  // namespace quenvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace quenvara;
    using namespace quenvara::fuzz;
    if (tamanho < 1) return 0;
    const int coluna = kPrimeiroCampo + dados[0] % kCamposLinha;
    const CodificacaoArquivo codificacao = kCodificacoes[(dados[0] / kCamposLinha) % 4];
    const std::string_view resto(reinterpret_cast<const char*>(dados + 1), tamanho - 1);
    const std::size_t fimValor = resto.find('\n');
    if (fimValor == std::string_view::npos) return 0;
    const std::string_view texto = resto.substr(0, fimValor);
    std::string_view linha = resto.substr(fimValor + 1);
    // A line holds no line feed of its own.
    linha = linha.substr(0, linha.find('\n'));
    if (!RecusaValorCorrigido(coluna, texto).empty()) return 0;
    const std::string_view valor = ValorParaGravar(texto);

    // The form of a file that starts with the mark a UTF-8 file may have: the line is then as
    // the file's first.
    FormaArquivo forma = FormaDoArquivo(codificacao, "");
    forma.marca = 0;
    if (forma.Unidade() == 2) linha = linha.substr(0, linha.size() - linha.size() % 2);

    static DivisorCampos divisor(kLargurasLinha);
    const std::vector<std::string> antes = Campos(divisor, linha, forma);
    if (antes.size() < kCamposLinha) return 0;
    const CamposBrutosLinha brutos = CamposBrutos(linha, forma);
    Exige(brutos.qtd == kCamposLinha, "the fields found in the bytes are not the line's");

    const std::string bytesNovos = TextoNoArquivo(std::string(valor), forma);
    const ValorNovo novo{coluna, bytesNovos};
    std::string editada;
    SubstituiValores(linha, brutos.Todos(), std::span(&novo, 1), editada);
    const std::vector<std::string> depois = Campos(divisor, editada, forma);
    Exige(depois.size() == kCamposLinha, "the new value changed how many fields the line has");
    for (int c = kPrimeiroCampo; c <= kUltimoCampo; ++c) {
        const auto k = static_cast<std::size_t>(c - kPrimeiroCampo);
        const std::string esperado =
            c == coluna ? std::string(valor.substr(0, static_cast<std::size_t>(kLarguraCampo[c])))
                        : antes[k];
        Exige(depois[k] == esperado, "a field is not what the correction leaves");
    }
    // Only the old value's bytes were replaced.
    const CampoBruto& campo = brutos.campo[static_cast<std::size_t>(coluna - kPrimeiroCampo)];
    const bool branco = campo.fimValor == campo.inicioValor;
    const std::size_t de = branco ? campo.inicio : campo.inicioValor;
    const std::size_t ate = branco ? campo.fim : campo.fimValor;
    Exige(editada.substr(0, de) == linha.substr(0, de), "the bytes before the value changed");
    Exige(std::string_view(editada).substr(de + bytesNovos.size()) == linha.substr(ate),
          "the bytes after the value changed");
    return 0;
}
