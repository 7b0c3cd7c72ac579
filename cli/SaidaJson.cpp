/*
 * Builds JSON string literals at the end of a caller's string and empties the output buffer into
 * its file. Both public functions share one escaping loop and differ only in what happens to bytes
 * from 0x80 up.
 */
#include "cli/SaidaJson.h"

#include "base/Texto.h"

namespace quenvara::cli {

namespace {

void AcrescentaJson(std::string& saida, std::string_view texto, bool cp1252) {
    static constexpr char kHex[] = "0123456789abcdef";
    saida.push_back('"');
    for (char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        // UTF-8 bytes can be copied singly: every byte of a multibyte character is 0x80 or more,
        // so none is mistaken for a quote or a backslash.
        if (b >= 0x80) {
            if (cp1252) {
                AcrescentaUtf8(saida, c);
            } else {
                saida.push_back(c);
            }
            continue;
        }
        switch (c) {
            case '"':
                saida.append("\\\"");
                break;
            case '\\':
                saida.append("\\\\");
                break;
            case '\n':
                saida.append("\\n");
                break;
            case '\r':
                saida.append("\\r");
                break;
            case '\t':
                saida.append("\\t");
                break;
            default:
                if (b < 0x20 || b == 0x7F) {
                    saida.append("\\u00");
                    saida.push_back(kHex[b >> 4]);
                    saida.push_back(kHex[b & 15]);
                } else {
                    saida.push_back(c);
                }
        }
    }
    saida.push_back('"');
}

}  // namespace

void AcrescentaTextoJson(std::string& saida, std::string_view texto) {
    AcrescentaJson(saida, texto, true);
}

void AcrescentaUtf8Json(std::string& saida, std::string_view utf8) {
    AcrescentaJson(saida, utf8, false);
}

// Flushes the stream even when the buffer is empty, so that bytes stdio still holds go out too.
// The destructor calls this for the last piece.
void Saida::Descarrega() {
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), arquivo_);
    buffer_.clear();
    std::fflush(arquivo_);
}

}  // namespace quenvara::cli
