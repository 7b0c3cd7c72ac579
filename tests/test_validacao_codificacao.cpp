// Record files saved as UTF-8: telling them from Windows-1252 ones, converting them to cp1252
// (characters without a cp1252 byte and ill-formed parts become "?"), across read blocks of any
// size, and what the loaded records and their checks then see.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "apoio/SeparaCampos.h"
#include "base/Arquivo.h"
#include "base/Campos.h"
#include "base/Texto.h"
#include "validation/AvisoCodificacao.h"
#include "validation/CarregarArquivo.h"
#include "validation/ConversaoUtf8.h"
#include "validation/LeitorLinhas.h"
#include "validation/LeituraCodificada.h"

namespace quenvara {

// A field holding a replaced character as a failure shows it: record:column.
void PrintTo(const CampoSubstituido& campo, std::ostream* saida) {
    *saida << campo.registro << ':' << campo.coluna;
}

namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::PastaTemporaria;

// One row serves three tests: the conversion in one stretch, the conversion in two stretches cut
// at each place, and the validator. A row added here is therefore checked for all three at once.
struct CasoConversao {
    const char* nome;
    std::string utf8;
    std::string cp1252;
    // Counts the "?" written in place of something else, not the "?" in the result: "AB;1 ?" keeps
    // its own question mark and counts 0.
    std::int64_t substituidos;
    // Tells whether the bytes are valid UTF-8, which is not the same as nothing being replaced:
    // U+0100 is well formed, yet has no cp1252 byte and counts 1.
    bool bemFormado;
};

// Every range of the well-formed table at its edges, what cp1252 has and lacks, the forms that
// are not well formed, and the Unicode Standard's examples of one U+FFFD per maximal subpart.
const std::vector<CasoConversao>& CasosConversao() {
    // Some literals are split in two because a hex escape takes in every hex digit after it:
    // "\xFF" followed by "B" in one literal would be read as the single escape FFB. The strings
    // are built from plain literals, which end at the first byte 0, so a row holding that byte
    // would be cut short.
    static const std::vector<CasoConversao> casos = {
        {"plain ASCII", "AB;1 ?\r\n", "AB;1 ?\r\n", 0, true},
        {"nothing", "", "", 0, true},
        // Two bytes: C2..DF then 80..BF.
        {"U+0080 C1 control cp1252 lacks", "\xC2\x80", "?", 1, true},
        {"U+0081 to byte 81", "\xC2\x81", "\x81", 0, true},
        {"U+008D to byte 8D", "\xC2\x8D", "\x8D", 0, true},
        {"U+008F to byte 8F", "\xC2\x8F", "\x8F", 0, true},
        {"U+0090 to byte 90", "\xC2\x90", "\x90", 0, true},
        {"U+009D to byte 9D", "\xC2\x9D", "\x9D", 0, true},
        {"U+009F", "\xC2\x9F", "?", 1, true},
        {"U+00A0", "\xC2\xA0", "\xA0", 0, true},
        {"O acute", "\xC3\x93", "\xD3", 0, true},
        {"U+00FF", "\xC3\xBF", "\xFF", 0, true},
        {"U+0152 OE to byte 8C", "\xC5\x92", "\x8C", 0, true},
        {"U+0100", "\xC4\x80", "?", 1, true},
        {"U+07FF", "\xDF\xBF", "?", 1, true},
        // Three bytes: E0 A0..BF, E1..EC 80..BF, ED 80..9F, EE..EF 80..BF.
        {"U+0800", "\xE0\xA0\x80", "?", 1, true},
        {"U+0FFF", "\xE0\xBF\xBF", "?", 1, true},
        {"euro sign to byte 80", "\xE2\x82\xAC", "\x80", 0, true},
        {"trade mark to byte 99", "\xE2\x84\xA2", "\x99", 0, true},
        {"right quote to byte 92", "\xE2\x80\x99", "\x92", 0, true},
        {"U+4E2D", "\xE4\xB8\xAD", "?", 1, true},
        {"U+CFFF", "\xEC\xBF\xBF", "?", 1, true},
        {"U+D000", "\xED\x80\x80", "?", 1, true},
        {"U+D7FF", "\xED\x9F\xBF", "?", 1, true},
        {"U+E000", "\xEE\x80\x80", "?", 1, true},
        {"U+FEFF away from the start", "A\xEF\xBB\xBF", "A?", 1, true},
        {"U+FFFF", "\xEF\xBF\xBF", "?", 1, true},
        // Four bytes: F0 90..BF, F1..F3 80..BF, F4 80..8F.
        {"U+10000", "\xF0\x90\x80\x80", "?", 1, true},
        {"U+1F600", "\xF0\x9F\x98\x80", "?", 1, true},
        {"U+3FFFF", "\xF0\xBF\xBF\xBF", "?", 1, true},
        {"U+40000", "\xF1\x80\x80\x80", "?", 1, true},
        {"U+FFFFF", "\xF3\xBF\xBF\xBF", "?", 1, true},
        {"U+100000", "\xF4\x80\x80\x80", "?", 1, true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", "?", 1, true},
        {"mixed text", "S\xC3\x83O JO\xC3\x83O \xE2\x82\xAC 5", "S\xC3O JO\xC3O \x80 5", 0, true},
        // Overlong forms: C0, C1, E0 80..9F, F0 80..8F.
        {"C0 80", "\xC0\x80", "??", 2, false},
        {"C1 BF", "\xC1\xBF", "??", 2, false},
        {"E0 80 80", "\xE0\x80\x80", "???", 3, false},
        {"E0 9F BF", "\xE0\x9F\xBF", "???", 3, false},
        {"F0 80 80 80", "\xF0\x80\x80\x80", "????", 4, false},
        {"F0 8F BF BF", "\xF0\x8F\xBF\xBF", "????", 4, false},
        // Surrogates: ED A0..BF.
        {"ED A0 80", "\xED\xA0\x80", "???", 3, false},
        {"ED BF BF", "\xED\xBF\xBF", "???", 3, false},
        // Above U+10FFFF: F4 90..BF, F5..FF.
        {"F4 90 80 80", "\xF4\x90\x80\x80", "????", 4, false},
        {"F5 80 80 80", "\xF5\x80\x80\x80", "????", 4, false},
        {"FF",
         "A\xFF"
         "B",
         "A?B", 1, false},
        {"FE", "\xFE", "?", 1, false},
        // A continuation byte with nothing before it.
        {"lone 80", "\x80", "?", 1, false},
        {"lone BF", "A\xBF", "A?", 1, false},
        // Truncated sequences: at the end of the text, and before a byte that cannot follow.
        {"C3 at the end", "A\xC3", "A?", 1, false},
        {"E2 82 at the end", "\xE2\x82", "?", 1, false},
        {"F0 9F 98 at the end", "\xF0\x9F\x98", "?", 1, false},
        {"E2 82 before A",
         "\xE2\x82"
         "A",
         "?A", 1, false},
        {"C3 before C3 93", "\xC3\xC3\x93", "?\xD3", 1, false},
        {"F0 9F before E2 82 AC", "\xF0\x9F\xE2\x82\xAC", "?\x80", 1, false},
        {"Windows-1252 accent", "REV\xD3LVER", "REV?LVER", 1, false},
        // The Unicode Standard's examples.
        {"standard: maximal subparts", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         "a???b?c??d", 6, false},
        {"standard: non-shortest forms", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", "????????A", 8,
         false},
        {"standard: surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", "????????A", 8, false},
        {"standard: other ill-formed", "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42", "?????A??B", 7,
         false},
        {"standard: truncated", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", "????A", 4, false},
    };
    return casos;
}

// Takes its text by value because the conversion writes the cp1252 bytes over the buffer it reads.
// The last argument, true, says that no more bytes follow, so an unfinished character at the end
// is replaced instead of left waiting, and the whole input must be consumed.
std::string Convertido(std::string bytes, std::int64_t* substituidos = nullptr) {
    const TrechoConvertido trecho = ConverteUtf8EmCp1252(bytes.data(), bytes.size(), true);
    EXPECT_EQ(trecho.consumidos, bytes.size());
    if (substituidos) *substituidos = trecho.substituidos;
    // Only the first `saida` bytes are the result, and the rest of the buffer is left over from
    // the input. The text can only stay the same size or shrink, as each byte written stands for
    // at least one byte read: the euro sign goes from three bytes to one.
    bytes.resize(trecho.saida);
    return bytes;
}

TEST(ConversaoUtf8, EachCaseOfTheTable) {
    for (const CasoConversao& caso : CasosConversao()) {
        SCOPED_TRACE(caso.nome);
        // Starts at -1, which no row expects, so a count that was not written would show as a
        // failure.
        std::int64_t substituidos = -1;
        EXPECT_EQ(Convertido(caso.utf8, &substituidos), caso.cp1252);
        EXPECT_EQ(substituidos, caso.substituidos);
    }
}

TEST(ConversaoUtf8, InTwoStretchesCutAnywhereAsInOne) {
    // The first stretch leaves an unfinished character for the second, which gets it in front.
    for (const CasoConversao& caso : CasosConversao()) {
        // Both ends are included: a cut at 0 gives an empty first stretch, and a cut at the full
        // size leaves the second with only what the first held back.
        for (std::size_t corte = 0; corte <= caso.utf8.size(); ++corte) {
            SCOPED_TRACE(std::string(caso.nome) + ", cut at " + std::to_string(corte));
            std::string primeiro = caso.utf8.substr(0, corte);
            const TrechoConvertido a = ConverteUtf8EmCp1252(primeiro.data(), corte, false);
            // The longest character has four bytes, so an unfinished one holds at most three. The
            // subtraction is unsigned: consuming more than was given would wrap to a huge number
            // and stop the test here, before the substr below could throw.
            ASSERT_LE(corte - a.consumidos, 3u);
            // The waiting bytes can still be read from `primeiro` after the conversion, because
            // the output fills only its front and does not reach past the bytes consumed. With the
            // euro sign cut at 2, the first stretch consumes 0 and E2 82 is put before AC.
            std::string segundo = primeiro.substr(a.consumidos) + caso.utf8.substr(corte);
            const TrechoConvertido b = ConverteUtf8EmCp1252(segundo.data(), segundo.size(), true);
            // For "E2 82 before A" cut at 2, the first stretch gives nothing and the second sees
            // E2 82 41 and gives "?A". The counts must add up too, so a character that waits is
            // not counted in both stretches.
            EXPECT_EQ(primeiro.substr(0, a.saida) + segundo.substr(0, b.saida), caso.cp1252);
            EXPECT_EQ(a.substituidos + b.substituidos, caso.substituidos);
        }
    }
}

TEST(ConversaoUtf8, AnUnfinishedCharacterWaitsOnlyWhenMoreMayCome) {
    std::string bytes = "A\xF0\x9F\x98";
    // The argument false says that more bytes may come. F0 9F 98 can still become a four-byte
    // character, so only the "A" is written and consumed, and nothing is counted as replaced yet.
    TrechoConvertido trecho = ConverteUtf8EmCp1252(bytes.data(), bytes.size(), false);
    EXPECT_EQ(trecho.saida, 1u);
    EXPECT_EQ(trecho.consumidos, 1u);
    EXPECT_EQ(trecho.substituidos, 0);
    // A byte that cannot follow is known at once: nothing waits.
    bytes = "A\xE0\x80";
    // After E0 only A0..BF may follow, so 80 already proves the sequence wrong. Both bytes become
    // "?" and all three bytes are consumed, even with more text allowed to come.
    trecho = ConverteUtf8EmCp1252(bytes.data(), bytes.size(), false);
    EXPECT_EQ(bytes.substr(0, trecho.saida), "A??");
    EXPECT_EQ(trecho.consumidos, 3u);
}

TEST(ValidadorUtf8, WellFormedWholeOrByteByByte) {
    for (const CasoConversao& caso : CasosConversao()) {
        SCOPED_TRACE(caso.nome);
        ValidadorUtf8 inteiro;
        // Completo is asked after the last byte, since it must also be false for text that ends
        // inside a character: "C3 at the end" has no wrong byte, only a missing one.
        inteiro.Alimenta(caso.utf8.data(), caso.utf8.size());
        EXPECT_EQ(inteiro.Completo(), caso.bemFormado);
        ValidadorUtf8 picado;
        // Feeding one byte per call makes the validator carry its place inside a character from
        // one call to the next, as it must when a file is read in blocks.
        for (char c : caso.utf8)
            picado.Alimenta(&c, 1);
        EXPECT_EQ(picado.Completo(), caso.bemFormado);
    }
    // Once ill formed, always ill formed.
    ValidadorUtf8 validador;
    EXPECT_FALSE(validador.Alimenta("\xFF", 1));
    EXPECT_FALSE(validador.Alimenta("A", 1));
    EXPECT_FALSE(validador.Completo());
}

TEST(ConversaoUtf8, FirstHighByteAtAnyPlace) {
    // The sizes stand just below, at and just above 8 and 32, so that a search taking several
    // bytes at a time would meet both full steps and leftovers. Size 0 runs only the check without
    // a high byte, and so does not reach back() on an empty string.
    for (std::size_t tamanho : {0u, 1u, 7u, 8u, 9u, 31u, 32u, 33u, 100u}) {
        const std::string ascii(tamanho, 'x');
        // With no high byte the answer is the size itself, which is also the length of the ASCII
        // start of the text.
        EXPECT_EQ(PrimeiroByteAlto(ascii.data(), ascii.size()), tamanho);
        for (std::size_t onde = 0; onde < tamanho; ++onde) {
            std::string bytes = ascii;
            bytes[onde] = '\x80';
            // A second high byte at the end checks that the first one is reported. When `onde` is
            // the last place, this write covers the 80 with FF, which is still a high byte at the
            // same index.
            bytes.back() = '\xFF';
            EXPECT_EQ(PrimeiroByteAlto(bytes.data(), bytes.size()), onde) << tamanho;
        }
    }
}

// --- The encoding of a file -------------------------------------------------------------

struct Lido {
    std::string texto;
    CodificacaoArquivo codificacao;
    std::int64_t substituidos;
    // Counts the bytes of the file, not of the converted text: a file holding only the UTF-8 mark
    // gives an empty text and 3 here.
    std::int64_t bytesDoArquivo;
};

// Reads the whole file through LeituraCodificada, asking for `capacidade` bytes at a time.
Lido LeTudo(const fs::path& caminho, std::size_t capacidade) {
    Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
    LeituraCodificada leitura(arquivo);
    Lido lido;
    std::string bloco(capacidade, '\0');
    // A return of 0 means the end of the file, so Le must not give it merely because the bytes
    // read so far produced no text. With a capacity of 1, the mark's three bytes give nothing, and
    // the reading must still go on to the "A" after them.
    while (const std::size_t n = leitura.Le(bloco.data(), bloco.size())) {
        EXPECT_LE(n, capacidade);
        lido.texto.append(bloco.data(), n);
    }
    // Asking again after the end must give 0 again.
    EXPECT_EQ(leitura.Le(bloco.data(), bloco.size()), 0u);
    // Encoding and count are taken after the last byte, because both may still change while the
    // file is being read.
    lido.codificacao = leitura.Codificacao();
    lido.substituidos = leitura.Substituidos();
    lido.bytesDoArquivo = leitura.BytesDoArquivo();
    // The bytes delivered are counted in file bytes too, so at the end they equal the file's size
    // even when the text is shorter.
    EXPECT_EQ(leitura.BytesEntregues(), lido.bytesDoArquivo);
    return lido;
}

// For a file expected as Windows-1252, `texto` repeats `bytes` and the count is 0: such a file
// passes through unchanged, whatever its bytes.
struct CasoArquivo {
    const char* nome;
    std::string bytes;
    CodificacaoArquivo codificacao;
    std::string texto;
    std::int64_t substituidos;
};

constexpr auto kUtf8 = CodificacaoArquivo::Utf8;
// Also the answer for files that decide nothing, the empty one and those with no high byte, where
// both readings give the same text.
constexpr auto kWindows = CodificacaoArquivo::Windows1252;
constexpr auto kUtf16LE = CodificacaoArquivo::Utf16LE;
constexpr auto kUtf16BE = CodificacaoArquivo::Utf16BE;

std::vector<CasoArquivo> CasosArquivo() {
    using namespace std::string_literals;
    // At 3000 characters the text spans many of the small blocks, yet fits whole in the largest
    // one used below.
    const std::string longo(3000, 'x');  // longer than several small blocks
    std::string longo16 = "\xFF\xFE";
    // The s suffix keeps the byte 0 that a plain literal would lose, so each step adds the two
    // bytes 78 00, "x" in UTF-16LE.
    for (int i = 0; i < 3000; ++i)
        longo16 += "x\0"s;
    return {
        {"UTF-16LE",
         "\xFF\xFE"
         "A\0\xD3\0;\0\r\0\n\0\xAC\x20"s,
         kUtf16LE, "A\xD3;\r\n\x80", 0},
        {"UTF-16BE",
         "\xFE\xFF"
         "\0A\0\xD3\0;\x20\xAC"s,
         kUtf16BE, "A\xD3;\x80", 0},
        {"UTF-16LE, a character cp1252 lacks and a pair above U+FFFF",
         "\xFF\xFE"
         "A\0\x03\x26=\xD8\x00\xDE"
         "B\0"s,
         kUtf16LE, "A??B", 2},
        {"UTF-16BE, a pair",
         "\xFE\xFF"
         "\xD8=\xDE\x00\0B"s,
         kUtf16BE, "?B", 1},
        {"UTF-16LE, lone halves of a pair and an odd byte at the end",
         "\xFF\xFE"
         "\x00\xD8"
         "A\0\x00\xDC"
         "B"s,
         kUtf16LE, "?A??", 3},
        {"UTF-16LE, a first half at the very end",
         "\xFF\xFE"
         "A\0\x00\xD8"s,
         kUtf16LE, "A?", 1},
        {"UTF-16LE, long", longo16 + "\xD3\0"s, kUtf16LE, longo + "\xD3", 0},
        {"the UTF-16BE mark alone", "\xFE\xFF", kUtf16BE, "", 0},
        {"the first byte of a UTF-16 mark alone", "\xFF", kWindows, "\xFF", 0},
        {"UTF-16LE, the mark again inside",
         "\xFF\xFE\xFF\xFE"
         "A\0"s,
         kUtf16LE, "?A", 1},
        {"no high byte", "AB;C\r\nD", kWindows, "AB;C\r\nD", 0},
        {"empty", "", kWindows, "", 0},
        {"all well formed", "S\xC3\x83O;\xE2\x82\xAC\r\n", kUtf8, "S\xC3O;\x80\r\n", 0},
        {"well formed, a character cp1252 lacks",
         "A\xE4\xB8\xAD"
         "B",
         kUtf8, "A?B", 1},
        {"one ill-formed byte", "S\xC3\x83O;\xFF", kWindows, "S\xC3\x83O;\xFF", 0},
        {"Windows-1252 accent", "REV\xD3LVER", kWindows, "REV\xD3LVER", 0},
        {"ill formed far after well formed", "\xC3\x93" + longo + "\xC3", kWindows,
         "\xC3\x93" + longo + "\xC3", 0},
        {"unfinished at the very end", "A\xE2\x82", kWindows, "A\xE2\x82", 0},
        {"well formed after a long ASCII start", longo + "\xC3\x93", kUtf8, longo + "\xD3", 0},
        {"the mark",
         "\xEF\xBB\xBF"
         "AB\xC3\x93",
         kUtf8, "AB\xD3", 0},
        {"the mark alone", "\xEF\xBB\xBF", kUtf8, "", 0},
        {"the mark and plain ASCII",
         "\xEF\xBB\xBF"
         "AB",
         kUtf8, "AB", 0},
        {"the mark, ill-formed parts",
         "\xEF\xBB\xBF"
         "A\xFF\xE2\x82"
         "B\xC0\xAF\xE2\x82",
         kUtf8, "A??B???", 5},
        {"the mark, a Windows-1252 accent",
         "\xEF\xBB\xBF"
         "REV\xD3LVER",
         kUtf8, "REV?LVER", 1},
        {"two marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "A",
         kUtf8, "?A", 1},
        {"half a mark", "\xEF\xBB", kWindows, "\xEF\xBB", 0},
        {"half a mark, then text",
         "\xEF\xBB"
         "AB",
         kWindows,
         "\xEF\xBB"
         "AB",
         0},
    };
}

TEST(LeituraCodificada, DecidesTheEncodingAndConvertsWhateverTheBlockSize) {
    PastaTemporaria pasta;
    const fs::path caminho = pasta / "vendas.csv";
    for (const CasoArquivo& caso : CasosArquivo()) {
        EscreveArquivo(caminho, caso.bytes);
        // The sizes from 1 to 7 make characters of two to four bytes and UTF-16 pairs fall across
        // block ends, while 1 << 20 holds any of these files whole. The result must be the same
        // for each size.
        for (std::size_t capacidade : {1u, 2u, 3u, 4u, 5u, 7u, 64u, 1u << 20}) {
            SCOPED_TRACE(std::string(caso.nome) + ", blocks of " + std::to_string(capacidade));
            const Lido lido = LeTudo(caminho, capacidade);
            EXPECT_EQ(lido.codificacao, caso.codificacao);
            EXPECT_EQ(lido.texto, caso.texto);
            EXPECT_EQ(lido.substituidos, caso.substituidos);
            EXPECT_EQ(lido.bytesDoArquivo, static_cast<std::int64_t>(caso.bytes.size()));
        }
    }
}

TEST(LeituraCodificada, NothingIsDecidedBeforeTheFirstHighByte) {
    PastaTemporaria pasta;
    const fs::path caminho = pasta / "vendas.csv";
    // The first high byte stands after 100 letters, so a first read of at most 50 bytes delivers
    // only ASCII.
    EscreveArquivo(caminho, std::string(100, 'A') + "\xC3\x93");
    Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
    LeituraCodificada leitura(arquivo);
    char bloco[50];
    ASSERT_GT(leitura.Le(bloco, sizeof bloco), 0u);
    EXPECT_EQ(leitura.Codificacao(), kWindows);
    std::size_t lidos = 0;
    // Reads on to the end, which takes the reading past C3 93. Only then can the encoding change
    // from the provisional Windows-1252 to UTF-8.
    while (const std::size_t n = leitura.Le(bloco, sizeof bloco))
        lidos += n;
    EXPECT_EQ(leitura.Codificacao(), kUtf8);
}

// --- Lines across read blocks -------------------------------------------------------------

std::vector<std::string> Linhas(const fs::path& caminho, std::size_t bloco,
                                std::int64_t* bytesLidos) {
    Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
    LeitorLinhas leitor(arquivo, bloco);
    std::vector<std::string> linhas;
    std::int64_t anterior = 0;
    // ProximaLinha moves to the next line, and Pedaco then gives it piece by piece until an empty
    // piece. Each piece is added to the line before the next is asked for. An empty line yields no
    // piece and is still kept as an empty string.
    while (leitor.ProximaLinha()) {
        std::string linha;
        for (std::string_view pedaco = leitor.Pedaco(); !pedaco.empty(); pedaco = leitor.Pedaco())
            linha += pedaco;
        linhas.push_back(linha);
        // The byte count may stay the same from one line to the next, but must not go back.
        EXPECT_GE(leitor.BytesLidos(), anterior);
        anterior = leitor.BytesLidos();
    }
    *bytesLidos = leitor.BytesLidos();
    return linhas;
}

TEST(LeitorLinhas, CharactersCutBetweenBlocksComeOutWhole) {
    // Characters of two, three and four bytes at every place against the block ends, with and
    // without the mark: every block size gives the same lines, and the bytes consumed end at
    // the file's size.
    PastaTemporaria pasta;
    const fs::path caminho = pasta / "vendas.csv";
    // Holds characters of two, three and four bytes, and both line ends, CR LF and LF alone. The
    // four-byte character has no cp1252 byte and comes out as "?".
    const std::string utf8 = "J\xC3\x83O;\xE2\x82\xAC;\xF0\x9F\x98\x80;\xC3\x93\r\nX\xC5\x92\n";
    const std::vector<std::string> esperado = {"J\xC3O;\x80;?;\xD3", "X\x8C"};
    for (const std::string marca : {"", "\xEF\xBB\xBF"}) {
        // Zero to four letters in front shift every later character against the block ends, so
        // that together with blocks of 1 to 9 bytes the cuts fall at varied places inside the
        // characters.
        for (std::size_t antes = 0; antes < 5; ++antes) {
            const std::string bytes = marca + std::string(antes, 'a') + utf8;
            EscreveArquivo(caminho, bytes);
            std::vector<std::string> linhas = esperado;
            // The letters stand before the first line only, and after the mark, which itself must
            // not appear in the line.
            linhas[0].insert(0, std::string(antes, 'a'));
            for (std::size_t bloco = 1; bloco <= 9; ++bloco) {
                SCOPED_TRACE("mark " + std::to_string(marca.size()) + ", " + std::to_string(antes) +
                             " before, block " + std::to_string(bloco));
                std::int64_t bytesLidos = 0;
                EXPECT_EQ(Linhas(caminho, bloco, &bytesLidos), linhas);
                // The count covers what the lines do not show: the mark, the line ends and the
                // extra bytes of longer characters.
                EXPECT_EQ(bytesLidos, static_cast<std::int64_t>(bytes.size()));
            }
        }
    }
}

// --- What a load sees ---------------------------------------------------------------------

std::string Utf8(std::string_view cp1252) {
    return Cp1252ParaUtf8(cp1252);
}

// Holds all that one load needs and leaves behind: its own folder, the data, the scripted answers
// and the result. Executa must run before the cells or the result are looked at. The tests make a
// new one for each load, so nothing carries over.
struct CargaUtf8 {
    PastaTemporaria pasta;
    teste::DadosCarga dados;
    teste::InteracaoRoteirizada interacao;
    ResultadoCarga resultado;

    CargaUtf8() {
        teste::DefineListasPadrao(dados.Listas);
        // The accented species is given in cp1252, so a file in UTF-8 matches it only if its text
        // was converted before the check.
        dados.Listas.ListaEspecies.Define({"PISTOLA", std::string("REVÓLVER"_cp)});
    }
    void Executa(const std::string& bytes, const OpcoesCarga& opcoes = {}) {
        EscreveArquivo(pasta / "vendas.csv", bytes);
        // The size is set before the load, in bytes of the file as written, not of the converted
        // text.
        dados.TamanhoArquivo = static_cast<std::int64_t>(bytes.size());
        resultado = dados.Carrega(pasta / "vendas.csv", interacao, opcoes);
    }
    // Columns and records both count from 1: Celula(24, 5000) is the last field of the last of
    // 5000 records.
    std::string Celula(int coluna, std::int64_t registro) const {
        return std::string(dados.Registros.Celula(coluna, registro));
    }
};

TEST(CargaUtf8, RecordsAndChecksSeeCp1252Characters) {
    // Field 2 is one character wide: "Ó" in UTF-8 is two bytes but one character, and stays
    // whole. The species with an accent is found in the list; the name keeps its characters,
    // the one cp1252 lacks as "?".
    CargaUtf8 carga;
    // LinhaRegistro gets pairs of column and value for the fields to change. The snowless E4 B8 AD
    // stands between converted accents, so the "É" after it shows that the text goes on correctly
    // past a replaced character.
    const std::string linha =
        teste::LinhaRegistro({{2, Utf8("Ó"_cp)},
                              {4, Utf8("REVÓLVER"_cp)},
                              {24, Utf8("JOÃO "_cp) + "\xE4\xB8\xAD" + Utf8("É"_cp)}});
    carga.Executa(linha + "\r\n" + teste::LinhaRegistro() + "\r\n");
    ASSERT_EQ(carga.dados.QtdRegistros, 2);
    EXPECT_EQ(carga.Celula(2, 1), "Ó"_cp);
    EXPECT_EQ(carga.Celula(4, 1), "REVÓLVER"_cp);
    EXPECT_EQ(carga.Celula(24, 1), "JOÃO ?É"_cp);
    // No errors means that the accented species was found in the list and that the "?" in the name
    // is not an error in itself.
    EXPECT_EQ(carga.dados.TotalErros, 0);
    EXPECT_EQ(carga.resultado.codificacao, kUtf8);
    EXPECT_EQ(carga.resultado.caracteresSubstituidos, 1);
}

TEST(CargaUtf8, AWindows1252FileLoadsAsBefore) {
    CargaUtf8 carga;
    // The cp1252 "Ó" is the byte D3 followed by the separator, which cannot continue a UTF-8
    // character, so the file is not well formed.
    carga.Executa(
        teste::LinhaRegistro({{2, std::string("Ó"_cp)}, {4, std::string("REVÓLVER"_cp)}}) + "\r\n");
    ASSERT_EQ(carga.dados.QtdRegistros, 1);
    EXPECT_EQ(carga.Celula(2, 1), "Ó"_cp);
    EXPECT_EQ(carga.Celula(4, 1), "REVÓLVER"_cp);
    EXPECT_EQ(carga.resultado.codificacao, kWindows);
    EXPECT_EQ(carga.resultado.caracteresSubstituidos, 0);
}

TEST(CargaUtf8, AWindows1252ReadingWouldCutTheBytesInstead) {
    // The fault this mends: the same UTF-8 "Ó" with an ill-formed byte elsewhere in the file
    // is Windows-1252, and its two bytes fill the one-character field.
    CargaUtf8 carga;
    // The FF comes in the second record, after the "Ó". The encoding holds for the whole file, so
    // a byte further on changes how the first record is read.
    carga.Executa(teste::LinhaRegistro({{2, Utf8("Ó"_cp)}}) + "\r\n" +
                  teste::LinhaRegistro({{24, "\xFF"}}) + "\r\n");
    ASSERT_EQ(carga.dados.QtdRegistros, 2);
    EXPECT_EQ(carga.Celula(2, 1), "\xC3");
    EXPECT_EQ(carga.resultado.codificacao, kWindows);
}

TEST(CargaUtf8, TheSameWithTheReadingThread) {
    // Many records, read ahead on the second thread: the same records and the same count.
    std::string bytes = "\xEF\xBB\xBF";
    for (int i = 0; i < 5000; ++i)
        bytes += teste::LinhaRegistro({{24, Utf8("JOÃO "_cp) + "\xE2\x98\x83"}}) + "\r\n";
    OpcoesCarga antecipada;
    // With a minimum of 0, a file of any size is read ahead on the second thread.
    antecipada.tamanhoMinimoLeituraAntecipada = 0;
    OpcoesCarga sozinha;
    // A minimum of 2 to the 40th bytes is far above this file's size, so the load does its own
    // reading.
    sozinha.tamanhoMinimoLeituraAntecipada = std::int64_t{1} << 40;
    for (const OpcoesCarga& opcoes : {antecipada, sozinha}) {
        CargaUtf8 carga;
        carga.Executa(bytes, opcoes);
        ASSERT_EQ(carga.dados.QtdRegistros, 5000);
        EXPECT_EQ(carga.Celula(24, 5000), "JOÃO ?"_cp);
        // The first field is exactly "01": the mark at the start of the file did not get into it.
        EXPECT_EQ(carga.Celula(1, 1), "01");
        EXPECT_EQ(carga.resultado.codificacao, kUtf8);
        EXPECT_EQ(carga.resultado.caracteresSubstituidos, 5000);
        // The gauge moves on with the bytes of the file, to its end.
        EXPECT_TRUE(
            std::is_sorted(carga.interacao.percentuais.begin(), carga.interacao.percentuais.end()));
        EXPECT_EQ(carga.interacao.percentuais.back(), 100);
    }
}

TEST(CargaUtf8, EncodingAndCountAreTheWholeFilesAlsoWhenTheReadingStops) {
    // The reading stops at the first line, answered No, or at a code 26 that ends the file; the
    // lines after it are not loaded, but what the user is told of the file covers all of it.
    std::string resto;
    for (int i = 0; i < 5000; ++i)
        resto += teste::LinhaRegistro({{24, "JO\xC3\x83O \xE2\x98\x83"}}) + "\r\n";
    OpcoesCarga antecipada;
    antecipada.tamanhoMinimoLeituraAntecipada = 0;
    for (const OpcoesCarga& opcoes : {antecipada, OpcoesCarga{}}) {
        CargaUtf8 parada;
        // The script answers No, so the question raised by the short first line stops the load
        // before any record.
        parada.interacao.respostaPadrao = false;
        // The first line is plain ASCII and all the high bytes come after it. UTF-8 and the count
        // of 5000 can therefore only come from the part of the file that is not loaded.
        parada.Executa("curta\r\n" + resto, opcoes);
        EXPECT_TRUE(parada.resultado.interrompido);
        EXPECT_EQ(parada.dados.QtdRegistros, 0);
        EXPECT_EQ(parada.resultado.codificacao, kUtf8);
        EXPECT_EQ(parada.resultado.caracteresSubstituidos, 5000);

        CargaUtf8 fim;
        // Code 26 opens the second line, so exactly one record comes before it. The load ends
        // there, but the 5000 replaced characters after it still count.
        fim.Executa(teste::LinhaRegistro() + "\r\n\x1A" + resto, opcoes);
        EXPECT_EQ(fim.dados.QtdRegistros, 1);
        EXPECT_EQ(fim.resultado.codificacao, kUtf8);
        EXPECT_EQ(fim.resultado.caracteresSubstituidos, 5000);
    }
}

// Where the characters a UTF-8 or UTF-16 file's reading replaced by "?" stand: each record field
// that keeps one is named, whatever the line's shape (quote marks, stray carriage returns, a
// byte 0, fields after the 24th, a line longer than a batch), wherever the read blocks and the
// batches end, and on either thread.
TEST(CargaUtf8, NamesTheRecordFieldsThatKeepAReplacedCharacter) {
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other values with another one.
    std::mt19937 aleatorio(20240320);
    std::uniform_real_distribution<double> sorte(0.0, 1.0);
    // A record line, its fields changed now and then; '#' stands for a character cp1252 lacks.
    const auto linha = [&]() {
        std::array<std::string, 24> campos = teste::CamposValidos();
        std::vector<std::string> extras;
        for (std::string& campo : campos) {
            if (sorte(aleatorio) < 0.1) {
                // The range includes campo.size(), so the character may also land after the last
                // one of the field.
                const std::size_t onde =
                    std::uniform_int_distribution<std::size_t>(0, campo.size())(aleatorio);
                campo.insert(onde, sorte(aleatorio) < 0.8 ? "#" : "  #  ");
            }
            // A "#" cut off by the column width still counts as a replaced character, but its
            // field is named only if what was kept holds another one.
            if (sorte(aleatorio) < 0.02) campo += std::string(60, 'y') + "#";  // past the width
            if (sorte(aleatorio) < 0.02) campo.insert(campo.size() / 2, "\r");
            if (sorte(aleatorio) < 0.01) campo = "\"" + campo + ";#\"";
        }
        std::string texto;
        for (std::size_t k = 0; k < campos.size(); ++k)
            texto += (k ? ";" : "") + campos[k];
        // One draw picks the ending: below 0.03 two extra fields, above 0.97 a byte 0 with text
        // after it, and otherwise nothing, so a line does not get both.
        const double fim = sorte(aleatorio);
        if (fim < 0.03) texto += ";#;extra";
        if (fim > 0.97) texto += std::string(1, '\0') + "#resto";
        // Replaces the whole line by one with too few fields: it makes no record and names no
        // field, but its "#" still adds to the count.
        if (sorte(aleatorio) < 0.02) texto = "curta;#";
        return texto;
    };
    // Copies everything but "#" byte for byte, so the text must be ASCII for the result to be
    // well-formed UTF-8. `quatro` chooses a four-byte character in place of a three-byte one.
    const auto utf8 = [](const std::string& texto, bool quatro) {
        std::string bytes;
        for (const char c : texto)
            bytes += c == '#' ? (quatro ? "\xF0\x9F\x98\x80" : "\xE2\x98\x83") : std::string(1, c);
        return bytes;
    };
    const auto utf16 = [](const std::string& texto) {
        std::string bytes = "\xFF\xFE";
        for (const char c : texto) {
            if (c == '#') {
                // The bytes 03 26 are U+2603 in little-endian order, the same character as the
                // three-byte form above.
                bytes += "\x03\x26";
            } else {
                bytes += c;
                bytes += '\0';
            }
        }
        return bytes;
    };
    OpcoesCarga blocosPequenos;
    // An odd size of 7 also cuts the two-byte units of UTF-16, besides the longer UTF-8
    // characters.
    blocosPequenos.tamanhoBlocoLeitura = 7;
    OpcoesCarga duasThreads;
    duasThreads.tamanhoMinimoLeituraAntecipada = 0;
    for (int caso = 0; caso < 6; ++caso) {
        SCOPED_TRACE("case " + std::to_string(caso));
        std::string texto;
        const int linhas = std::uniform_int_distribution<int>(1, 3000)(aleatorio);
        for (int i = 0; i < linhas; ++i) {
            std::string uma = linha();
            // A line longer than a batch, read by pieces, its fields far apart.
            if (caso % 3 == 2 && i == linhas / 2) {
                uma = teste::LinhaRegistro(
                    {{12, "NOME #" + std::string(600 << 10, ' ') + "x"}, {20, "#1"}, {24, "A#"}});
            }
            texto += uma + (sorte(aleatorio) < 0.5 ? "\r\n" : "\n");
        }
        // What the rule gives: the fields of each record line, as kept, that hold a '#'.
        std::vector<CampoSubstituido> esperados;
        std::int64_t registro = 0;
        for (const teste::LinhaDeArquivo& lida : teste::LinhasDoTexto(texto)) {
            const std::vector<std::string> campos = teste::SeparaCampos(lida.texto);
            // Only lines with at least 24 fields are records and take a number; the numbers must
            // not move on for the short ones.
            if (campos.size() < 24) continue;
            ++registro;
            for (std::size_t k = 0; k < 24; ++k) {
                // The order matters: blanks are trimmed first and the width applied after. In a
                // field one character wide, "  #  " keeps its "#", while cutting first would leave
                // a blank. Widths are indexed from 1, hence k + 1.
                const std::string_view celula =
                    Apara(campos[k]).substr(0, static_cast<std::size_t>(kLarguraCampo[k + 1]));
                if (celula.find('#') != std::string_view::npos)
                    esperados.push_back({registro, static_cast<int>(k + 1)});
            }
        }
        // Counts every "#" in the text, including those in short lines, in extra fields and past
        // the width, so this total can be larger than the number of fields named.
        const auto substituidos =
            static_cast<std::int64_t>(std::count(texto.begin(), texto.end(), '#'));
        // The same text in three forms, UTF-8 without and with the mark and UTF-16LE, must give
        // the same count and the same fields, as records and columns do not depend on the
        // encoding.
        for (const std::string& bytes :
             {utf8(texto, caso % 2 == 0), "\xEF\xBB\xBF" + utf8(texto, true), utf16(texto)}) {
            for (const OpcoesCarga& opcoes : {OpcoesCarga{}, blocosPequenos, duasThreads}) {
                CargaUtf8 carga;
                carga.Executa(bytes, opcoes);
                // The total is checked before the list, which tells a wrong conversion from a
                // wrong place. A failed ASSERT also ends the test, so one fault does not repeat
                // for the remaining loads.
                ASSERT_EQ(carga.resultado.caracteresSubstituidos, substituidos);
                ASSERT_EQ(carga.resultado.camposSubstituidos, esperados)
                    << "blocks of " << opcoes.tamanhoBlocoLeitura << ", first bytes "
                    << testing::PrintToString(bytes.substr(0, 4));
            }
        }
    }
}

TEST(AvisoCodificacao, SaysUtf16AsUtf8) {
    // With nothing replaced the sentence ends after the encoding's name; a count adds the second
    // part.
    EXPECT_EQ(AvisoCodificacao(kUtf16LE, 0), "Arquivo lido como UTF-16LE.");
    EXPECT_EQ(AvisoCodificacao(kUtf16BE, 2),
              "Arquivo lido como UTF-16BE: 2 caracteres não reconhecidos foram trocados por "
              "\"?\"."_cp);
}

TEST(AvisoCodificacao, SaysUtf8AndHowManyWereReplaced) {
    // A Windows-1252 file gives an empty text, so there is nothing to tell the user.
    EXPECT_EQ(AvisoCodificacao(kWindows, 0), "");
    EXPECT_EQ(AvisoCodificacao(kUtf8, 0), "Arquivo lido como UTF-8.");
    // One character takes the singular in noun and verb, while 12 below takes the plural. The
    // expected text is in cp1252, as the accents show through _cp.
    EXPECT_EQ(AvisoCodificacao(kUtf8, 1),
              "Arquivo lido como UTF-8: 1 caractere não reconhecido foi trocado por \"?\"."_cp);
    EXPECT_EQ(
        AvisoCodificacao(kUtf8, 12),
        "Arquivo lido como UTF-8: 12 caracteres não reconhecidos foram trocados por \"?\"."_cp);
}

}  // namespace
}  // namespace quenvara
