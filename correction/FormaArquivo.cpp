#include "correction/FormaArquivo.h"

#include <algorithm>

#include "base/Texto.h"
#include "validation/ConversaoUtf16.h"
#include "validation/ConversaoUtf8.h"

namespace quenvara {

FormaArquivo FormaDoArquivo(CodificacaoArquivo codificacao, std::string_view inicio) {
    FormaArquivo forma;
    forma.codificacao = codificacao;
    switch (codificacao) {
        case CodificacaoArquivo::Utf16LE:
        case CodificacaoArquivo::Utf16BE:
            forma.marca = 2;
            break;
        case CodificacaoArquivo::Utf8:
            // A file shorter than three bytes gives a shorter substr, which compares unequal and
            // counts as no mark.
            forma.marca = inicio.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
            break;
        case CodificacaoArquivo::Windows1252:
            break;
    }
    return forma;
}

void LinhaEmCp1252(std::string_view bytes, const FormaArquivo& forma, std::string& saida) {
    saida.assign(bytes);
    std::size_t tamanho = saida.size();
    switch (forma.codificacao) {
        case CodificacaoArquivo::Utf8:
            tamanho = ConverteUtf8EmCp1252(saida.data(), saida.size(), true).saida;
            break;
        case CodificacaoArquivo::Utf16LE:
        case CodificacaoArquivo::Utf16BE:
            tamanho = ConverteUtf16EmCp1252(saida.data(), saida.size(), true,
                                            forma.codificacao == CodificacaoArquivo::Utf16BE)
                          .saida;
            break;
        case CodificacaoArquivo::Windows1252:
            break;
    }
    saida.resize(tamanho);
    // Done after the conversion, when each byte is a whole character: in UTF-16 a 0x0D byte may be
    // half of another unit, such as U+010D.
    if (saida.find('\r') != std::string::npos) std::erase(saida, '\r');
}

std::string TextoNoArquivo(std::string_view cp1252, const FormaArquivo& forma) {
    switch (forma.codificacao) {
        case CodificacaoArquivo::Windows1252:
            return std::string(cp1252);
        case CodificacaoArquivo::Utf8:
            return Cp1252ParaUtf8(cp1252);
        case CodificacaoArquivo::Utf16LE:
        case CodificacaoArquivo::Utf16BE:
            break;
    }
    const bool bigEndian = forma.codificacao == CodificacaoArquivo::Utf16BE;
    std::string bytes;
    bytes.reserve(cp1252.size() * 2);
    for (const char c : cp1252) {
        // Every cp1252 character is one unit of the basic plane.
        const auto b = static_cast<unsigned char>(c);
        // Only 0x80 to 0x9F differ from Unicode: 0x80 becomes U+20AC, written AC 20 in little
        // endian and 20 AC in big endian.
        const char32_t ponto = b >= 0x80 && b <= 0x9F ? detalhe::kCp1252De80a9F[b - 0x80] : b;
        const auto alto = static_cast<char>((ponto >> 8) & 0xFF);
        const auto baixo = static_cast<char>(ponto & 0xFF);
        bytes.push_back(bigEndian ? alto : baixo);
        bytes.push_back(bigEndian ? baixo : alto);
    }
    return bytes;
}

}  // namespace quenvara
