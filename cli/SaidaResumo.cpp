/*
 * Writes the error groups either as a JSON array or as an aligned text table, both through the
 * buffer of a Saida. The JSON goes out in a single pass. The table takes two: the first measures
 * the widest cell of the columns that vary, the second writes the rows padded to those widths.
 * Texts stay in cp1252 while they are measured, where a byte is a column, and become UTF-8 only as
 * they are appended.
 */
#include "cli/SaidaResumo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/CodigosErro.h"
#include "base/Texto.h"

namespace quenvara::cli {

namespace {

// Record numbers the table shows for a group; the rest are counted.
constexpr std::size_t kRegistrosNaTabela = 10;

// Appends a cp1252 text as one table cell (UTF-8): one column per character, a control
// character, which would break the line or move the cursor, shown as '?'. A cell takes as many
// columns as its text has bytes.
void AcrescentaCelula(std::string& saida, std::string_view texto) {
    for (char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            saida.push_back(c);
            continue;
        }
        // Besides the ASCII controls, these are the five bytes to which cp1252 assigns no
        // character.
        const bool controle =
            b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        AcrescentaUtf8(saida, controle ? '?' : c);
    }
}

// Columns a cell takes: its characters (UTF-8 continuation bytes take none).
std::size_t Largura(std::string_view utf8) {
    // A continuation byte has 10 as its top bits. "Código" has 7 bytes, the second of its "ó" is
    // skipped, and the width is 6.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// For headings and numbers, which are ready in UTF-8 and so must be measured by characters, not
// bytes.
void Alinha(std::string& saida, std::string_view celula, std::size_t largura, bool aDireita) {
    const std::size_t ocupa = Largura(celula);
    const std::string espacos(largura > ocupa ? largura - ocupa : 0, ' ');
    if (aDireita) saida.append(espacos);
    saida.append(celula);
    if (!aDireita) saida.append(espacos);
}

// The suggestions as one cell, and the columns it takes.
void AcrescentaSugestoes(std::string& saida, const GrupoResumo& grupo) {
    if (grupo.sugestoes.empty()) saida.push_back('-');
    for (std::size_t i = 0; i < grupo.sugestoes.size(); ++i) {
        if (i > 0) saida.append(", ");
        AcrescentaCelula(saida, grupo.sugestoes[i].texto);
    }
}

// Must agree with what AcrescentaSugestoes writes: one column for the "-", two for each ", ".
// "TAURUS" and "ROSSI" take 2 + 6 + 5 = 13.
std::size_t LarguraSugestoes(const GrupoResumo& grupo) {
    if (grupo.sugestoes.empty()) return 1;
    std::size_t largura = 2 * (grupo.sugestoes.size() - 1);
    for (const Sugestao& sugestao : grupo.sugestoes)
        largura += sugestao.texto.size();
    return largura;
}

// Appends `celula` (`ocupa` columns) aligned in `largura` columns.
template <typename Acrescenta>
void AlinhaCelula(std::string& saida, std::size_t ocupa, std::size_t largura, bool aDireita,
                  Acrescenta&& acrescenta) {
    // The subtraction is unsigned, so a cell wider than its column must get zero spaces rather
    // than a wrapped, huge count.
    const std::size_t espacos = largura > ocupa ? largura - ocupa : 0;
    if (aDireita) saida.append(espacos, ' ');
    // The callback has to append to this same `saida`, or the padding would not fall beside its
    // text.
    acrescenta();
    if (!aDireita) saida.append(espacos, ' ');
}

}  // namespace

void EscreveResumoJson(Saida& saida, const ResumoErros& resumo) {
    // `b` is the buffer that `saida <<` appends to, so the two ways of writing can be mixed and
    // the order holds. It stays valid after a flush, which only clears the string.
    std::string& b = saida.Buffer();
    b.push_back('[');
    for (std::size_t i = 0; i < resumo.QtdGrupos(); ++i) {
        const GrupoResumo grupo = resumo.Grupo(i);
        b.append(i > 0 ? ",\n    {\"codigo\": " : "\n    {\"codigo\": ");
        saida << static_cast<std::int64_t>(grupo.codigo);
        b.append(", \"mensagem\": ");
        AcrescentaTextoJson(b, grupo.Mensagem());
        b.append(", \"valor\": ");
        if (grupo.valor) {
            AcrescentaTextoJson(b, *grupo.valor);
        } else {
            b.append("null");
        }
        saida << ", \"quantidade\": " << grupo.Quantidade() << ", \"registros\": [";
        for (std::size_t r = 0; r < grupo.registros.size(); ++r) {
            saida << (r > 0 ? ", " : "") << grupo.registros[r];
            // Checked at each number as well as at each group, since one group may list a great
            // many records.
            saida.Talvez();
        }
        b.append("], \"sugestoes\": [");
        for (std::size_t s = 0; s < grupo.sugestoes.size(); ++s) {
            if (s > 0) b.append(", ");
            AcrescentaTextoJson(b, grupo.sugestoes[s].texto);
        }
        b.append("]}");
        saida.Talvez();
    }
    // With no groups the opening bracket is closed on the same line, giving "[]".
    b.append(resumo.QtdGrupos() > 0 ? "\n  ]" : "]");
}

void EscreveTabelaResumo(Saida& saida, const ResumoErros& resumo) {
    if (resumo.QtdGrupos() == 0) return;
    const std::string cabecalhoQtd = "Qtd";
    const std::string cabecalhoCodigo = "Código";
    const std::string cabecalhoErro = "Erro";
    const std::string cabecalhoSugestoes = "Sugestões";
    std::size_t larguraQtd = Largura(cabecalhoQtd);
    std::size_t larguraErro = Largura(cabecalhoErro);
    std::size_t larguraSugestoes = Largura(cabecalhoSugestoes);
    // The widths from the texts' sizes (one column per byte): nothing composed twice.
    for (std::size_t i = 0; i < resumo.QtdGrupos(); ++i) {
        const GrupoResumo grupo = resumo.Grupo(i);
        larguraQtd = std::max(larguraQtd, std::to_string(grupo.Quantidade()).size());
        // This size has to equal that of the message composed in the second pass, or the columns
        // after it lose their alignment. A group without a value counts as having an empty one.
        larguraErro =
            std::max(larguraErro,
                     TamanhoMensagemErro(grupo.codigo, grupo.valor.value_or(std::string_view())));
        larguraSugestoes = std::max(larguraSugestoes, LarguraSugestoes(grupo));
    }

    std::string& b = saida.Buffer();
    Alinha(b, cabecalhoQtd, larguraQtd, true);
    b.append("  ");
    b.append(cabecalhoCodigo);
    b.append("  ");
    Alinha(b, cabecalhoErro, larguraErro, false);
    b.append("  ");
    Alinha(b, cabecalhoSugestoes, larguraSugestoes, false);
    b.append("  Registros\n");
    // The code column is not measured: its heading sets the width, 6 columns, which holds codes of
    // up to 6 digits.
    const std::size_t larguraCodigo = Largura(cabecalhoCodigo);
    std::string mensagem;
    for (std::size_t i = 0; i < resumo.QtdGrupos(); ++i) {
        const GrupoResumo grupo = resumo.Grupo(i);
        Alinha(b, std::to_string(grupo.Quantidade()), larguraQtd, true);
        b.append("  ");
        Alinha(b, std::to_string(grupo.codigo), larguraCodigo, true);
        b.append("  ");
        // One string serves every row, so it is emptied before the next message is appended.
        mensagem.clear();
        AcrescentaMensagemErro(mensagem, grupo.codigo, grupo.valor.value_or(std::string_view()));
        // The size in bytes is the width here because `mensagem` is still cp1252; the UTF-8 that
        // AcrescentaCelula writes may have more bytes.
        AlinhaCelula(b, mensagem.size(), larguraErro, false,
                     [&] { AcrescentaCelula(b, mensagem); });
        b.append("  ");
        AlinhaCelula(b, LarguraSugestoes(grupo), larguraSugestoes, false,
                     [&] { AcrescentaSugestoes(b, grupo); });
        b.append("  ");
        // With 13 records the row lists the first 10 and ends in " e mais 3"; with 10 or fewer
        // there is no such ending.
        const std::size_t mostrados = std::min(grupo.registros.size(), kRegistrosNaTabela);
        for (std::size_t r = 0; r < mostrados; ++r)
            saida << (r > 0 ? ", " : "") << grupo.registros[r];
        if (grupo.registros.size() > mostrados) {
            saida << " e mais " << static_cast<std::int64_t>(grupo.registros.size() - mostrados);
        }
        b.push_back('\n');
        saida.Talvez();
    }
}

}  // namespace quenvara::cli
