#include "correction/CorrecoesArquivo.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Arquivo.h"
#include "base/Campos.h"
#include "base/IndiceTextos.h"
#include "base/Texto.h"
#include "correction/CamposBrutos.h"
#include "correction/MontagemLinha.h"
#include "correction/ValorCorrigido.h"
#include "validation/ConversaoUtf8.h"

namespace quenvara {

namespace fs = std::filesystem;

namespace {

// Lines read at a time: what a group of records takes stays small, and reused.
constexpr std::size_t kLoteLinhas = 4096;

std::string TextoArquivoAlterado(const fs::path& arquivo) {
    std::string texto("O arquivo \"");
    texto += TextoDoCaminho(arquivo);
    texto += "\" foi alterado por outro programa depois de conferido pela última vez."_cp;
    return texto;
}

// Whether the fields of a line split last are those of the record `celulas`, as the loading
// keeps them: the same texts, apostrophes shown as double quotes; the invoice date and the
// country, which the loading may rewrite, apart.
bool MesmosCampos(const MontagemLinha& linha, const VistasRegistro& celulas) {
    for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
        if (coluna == kColunaDataNota || coluna == kColunaPais) continue;
        const std::string_view campo = linha.Campo(coluna);
        const std::string_view celula = celulas[static_cast<std::size_t>(coluna)];
        if (campo.size() != celula.size()) return false;
        for (std::size_t i = 0; i < campo.size(); ++i) {
            if (campo[i] != celula[i] && !(campo[i] == '\'' && celula[i] == '"')) return false;
        }
    }
    return true;
}

// A new value that would not come back from the line as it was written.
[[noreturn]] void RecusaDivisao(std::int64_t registro, int coluna) {
    std::string texto("O novo valor do campo ");
    texto += kCabecalhoRegistro[static_cast<std::size_t>(coluna)];
    texto += " do registro ";
    texto += std::to_string(registro);
    texto += " mudaria a divisão da linha do arquivo CSV em campos."_cp;
    throw Falha(std::move(texto));
}

// Copies a file read from its start into another, some stretches left out and other bytes put
// in their place, in one pass: large reads, large writes, no seeking.
class CopiaSubstituindo {
  public:
    CopiaSubstituindo(Arquivo& entrada, Arquivo& saida)
        : entrada_(entrada), saida_(saida), bloco_(kBloco) {
        pendente_.reserve(kBloco + kBloco / 4);
    }

    // The bytes from where the copy stands up to `ate` (the end of the file at the most).
    void CopiaAte(std::int64_t ate) { Avanca(ate, true); }
    // Passes over the bytes up to `ate`, writing none of them.
    void PulaAte(std::int64_t ate) { Avanca(ate, false); }
    // Writes `bytes` where the copy stands.
    void Escreve(std::string_view bytes) {
        pendente_.append(bytes);
        if (pendente_.size() >= kBloco) Descarrega();
    }
    void Termina() { Descarrega(); }

  private:
    static constexpr std::size_t kBloco = std::size_t{4} << 20;
    static constexpr std::size_t kDescarga = std::size_t{32} << 20;

    void Avanca(std::int64_t ate, bool copia) {
        while (base_ + static_cast<std::int64_t>(pos_) < ate) {
            if (pos_ == fim_) {
                base_ += static_cast<std::int64_t>(fim_);
                pos_ = 0;
                fim_ = entrada_.Le(bloco_.data(), bloco_.size());
                if (fim_ == 0) return;
            }
            const auto resta = static_cast<std::size_t>(
                std::min<std::int64_t>(ate - base_ - static_cast<std::int64_t>(pos_),
                                       static_cast<std::int64_t>(fim_ - pos_)));
            if (copia) Escreve(std::string_view(bloco_.data() + pos_, resta));
            pos_ += resta;
        }
    }
    void Descarrega() {
        saida_.Escreve(pendente_);
        // The disk writes a large file while the rest of it is made.
        escritos_ += pendente_.size();
        if (escritos_ >= kDescarga) {
            saida_.IniciaDescarga();
            escritos_ = 0;
        }
        pendente_.clear();
    }

    Arquivo& entrada_;
    Arquivo& saida_;
    std::vector<char> bloco_;
    std::string pendente_;
    std::int64_t base_ = 0;  // file offset of the block's first byte
    std::size_t pos_ = 0;
    std::size_t fim_ = 0;
    std::size_t escritos_ = 0;  // since the disk was last asked to write
};

// Whether the file `caminho`, read as the loading reads it, would be taken for UTF-8: a byte of
// 0x80 or above, and all of it well formed.
bool SeriaLidoComoUtf8(const fs::path& caminho) {
    Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
    std::vector<char> bloco(std::size_t{1} << 20);
    ValidadorUtf8 validador;
    bool alto = false;
    while (const std::size_t lidos = arquivo.Le(bloco.data(), bloco.size())) {
        alto = alto || PrimeiroByteAlto(bloco.data(), lidos) < lidos;
        if (!validador.Alimenta(bloco.data(), lidos)) return false;
    }
    return alto && validador.Completo();
}

}  // namespace

ArquivoAlteradoNoDisco::ArquivoAlteradoNoDisco(const fs::path& arquivo)
    : Falha(TextoArquivoAlterado(arquivo)) {}

void CorrecoesArquivo::DefineArquivo(const fs::path& arquivo, const ResultadoCarga& carga,
                                     std::optional<CarimboArquivo> carimbo) {
    if (arquivo != arquivo_) Descarta();
    arquivo_ = arquivo;
    codificacao_ = carga.codificacao;
    formaConhecida_ = false;
    linhasCurtas_ = carga.linhasCurtas;
    carimbo_ = carimbo;
    linhas_.Esquece();
}

void CorrecoesArquivo::Descarta() {
    estados_.clear();
    desfazer_.clear();
    refazer_.clear();
    novaDataGeracao_.reset();
    Conta();
}

std::string_view CorrecoesArquivo::BytesNoArquivo(const std::string& texto,
                                                  std::vector<std::string>& guardados) const {
    if (forma_.codificacao == CodificacaoArquivo::Windows1252) return texto;
    guardados.push_back(TextoNoArquivo(texto, forma_));
    return guardados.back();
}

void CorrecoesArquivo::Conta() {
    qtdPendentes_ = 0;
    for (const auto& [registro, estado] : estados_)
        qtdPendentes_ += static_cast<std::int64_t>(estado.campos.size());
}

const std::string* CorrecoesArquivo::ValorCorrigido(std::int64_t registro, int coluna) const {
    const auto estado = estados_.find(registro);
    if (estado == estados_.end()) return nullptr;
    const auto campo = estado->second.campos.find(coluna);
    return campo == estado->second.campos.end() ? nullptr : &campo->second;
}

std::optional<std::string> CorrecoesArquivo::ValorOriginal(std::int64_t registro, int coluna,
                                                           const TabelaRegistros& registros) const {
    const auto estado = estados_.find(registro);
    if (estado == estados_.end() || !estado->second.conhecido ||
        !estado->second.campos.contains(coluna)) {
        return std::nullopt;
    }
    return std::string(registros.CelulasDe(estado->second.base)[static_cast<std::size_t>(coluna)]);
}

std::vector<std::int64_t> CorrecoesArquivo::LinhasDosRegistros(
    std::span<const std::int64_t> registros) const {
    // Record r stands on the r-th line that has all its fields: the short lines before it push
    // it down.
    std::vector<std::int64_t> linhas;
    linhas.reserve(registros.size());
    std::size_t curtas = 0;
    for (const std::int64_t registro : registros) {
        while (curtas < linhasCurtas_.size() &&
               linhasCurtas_[curtas] <= registro + static_cast<std::int64_t>(curtas)) {
            ++curtas;
        }
        linhas.push_back(registro + static_cast<std::int64_t>(curtas));
    }
    return linhas;
}

Arquivo CorrecoesArquivo::AbreLinhas(bool confereCarimbo) {
    if (confereCarimbo && CarimboDe(arquivo_) != carimbo_) throw ArquivoAlteradoNoDisco(arquivo_);
    Arquivo arquivo = Arquivo::Abre(arquivo_, Arquivo::Modo::LeituraCompartilhada);
    if (!formaConhecida_) {
        char inicio[3] = {};
        const std::size_t lidos = arquivo.Le(inicio, sizeof inicio);
        forma_ = FormaDoArquivo(codificacao_, std::string_view(inicio, lidos));
        formaConhecida_ = true;
    }
    return arquivo;
}

void CorrecoesArquivo::LeLinhas(Arquivo& arquivo, std::span<const std::int64_t> registros,
                                std::vector<LinhasBrutas::Linha>& linhas) {
    linhas_.Le(arquivo, forma_, LinhasDosRegistros(registros), linhas);
}

void CorrecoesArquivo::Refaz(Estados& estados, const TabelasCarga& tabelas,
                             bool descartaAlterados) {
    std::vector<std::int64_t> registros;
    registros.reserve(estados.size());
    for (const auto& [registro, estado] : estados)
        registros.push_back(registro);
    // Loaded again, the file may have changed once more: its lines say which records still are
    // what they were. They are read a few thousand at a time, into the same room.
    Arquivo arquivo = AbreLinhas(!descartaAlterados);
    std::vector<LinhasBrutas::Linha> linhas;

    // The line as it is and the line with the new values, each split on its own, so that the
    // fields of both stand side by side.
    MontagemLinha antes(tabelas.listas);
    MontagemLinha depois(tabelas.listas);
    TabelaErros novas;
    std::vector<TabelaRegistros::Gravado> feitos;
    std::vector<std::int64_t> refeitos;
    std::vector<std::int64_t> alterados;
    feitos.reserve(registros.size());
    refeitos.reserve(registros.size());
    std::vector<ValorNovo> novos;
    std::vector<std::string> bytesNovos;
    std::string linha;
    std::string editada;
    std::string valorAtual;
    const std::int64_t ultimo = tabelas.registros.QtdRegistros();
    std::optional<std::string> dataGeracao;

    std::size_t i = 0;
    for (auto& [registro, estado] : estados) {
        const std::size_t indice = i % kLoteLinhas;
        if (indice == 0) {
            LeLinhas(arquivo,
                     std::span(registros).subspan(i, std::min(kLoteLinhas, registros.size() - i)),
                     linhas);
        }
        ++i;
        // (A binding of the loop is named again: clang 14 captures no structured binding.)
        const std::int64_t numero = registro;
        const auto alterado = [&] {
            if (!descartaAlterados) throw ArquivoAlteradoNoDisco(arquivo_);
            alterados.push_back(numero);
        };
        if (indice >= linhas.size() || registro > ultimo) {
            alterado();
            continue;
        }
        const std::string_view bytes = linhas[indice].bytes;
        const std::uint64_t impressao = HashBytes(bytes);
        if (estado.conhecido && impressao != estado.impressao) {
            alterado();
            continue;
        }
        // The line as it is: a record like the one loaded, whose fields the new line keeps.
        LinhaEmCp1252(bytes, forma_, linha);
        if (!antes.Divide(linha)) {
            alterado();
            continue;
        }
        if (!estado.conhecido) {
            if (!MesmosCampos(antes, tabelas.registros.Celulas(registro))) {
                alterado();
                continue;
            }
            estado.impressao = impressao;
            estado.base = tabelas.registros.GravadoDaLinha(registro);
            estado.conhecido = true;
        }

        // The line with the new values.
        const int ultimaColuna = estado.campos.empty() ? 0 : estado.campos.rbegin()->first;
        const CamposBrutosLinha campos = CamposBrutos(bytes, forma_, ultimaColuna);
        if (campos.qtd < static_cast<std::size_t>(ultimaColuna)) {
            RecusaDivisao(registro, ultimaColuna);
        }
        novos.clear();
        bytesNovos.clear();
        bytesNovos.reserve(estado.campos.size());
        for (auto campo = estado.campos.begin(); campo != estado.campos.end();) {
            const CampoBruto& bruto =
                campos.campo[static_cast<std::size_t>(campo->first - kPrimeiroCampo)];
            // A value the file holds already is no correction.
            LinhaEmCp1252(bytes.substr(bruto.inicioValor, bruto.fimValor - bruto.inicioValor),
                          forma_, valorAtual);
            if (valorAtual == campo->second) {
                campo = estado.campos.erase(campo);
                continue;
            }
            novos.push_back({campo->first, BytesNoArquivo(campo->second, bytesNovos)});
            ++campo;
        }
        SubstituiValores(bytes, campos.Todos(), novos, editada);
        LinhaEmCp1252(editada, forma_, linha);
        if (!depois.Divide(linha)) {
            RecusaDivisao(registro,
                          estado.campos.empty() ? kPrimeiroCampo : estado.campos.begin()->first);
        }
        for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
            const auto novo = estado.campos.find(coluna);
            const std::string_view esperado =
                novo != estado.campos.end()
                    ? std::string_view(novo->second)
                          .substr(0, static_cast<std::size_t>(kLarguraCampo[coluna]))
                    : antes.Campo(coluna);
            if (depois.Campo(coluna) != esperado) RecusaDivisao(registro, coluna);
        }
        if (registro == ultimo) dataGeracao = std::string(depois.Campo(kColunaDataGeracao));
        // Stored now and shown once every record is made: nothing shows a record made here
        // when another cannot be.
        const VistasRegistro& celulas = depois.Monta(registro, novas);
        feitos.push_back(estado.campos.empty() ? estado.base : tabelas.registros.Guarda(celulas));
        refeitos.push_back(registro);
    }

    // Nothing failed: the tables take the records made.
    for (std::size_t k = 0; k < refeitos.size(); ++k)
        tabelas.registros.DefineGravado(refeitos[k], feitos[k]);
    tabelas.erros.SubstituiRegistros(refeitos, novas);
    for (const std::int64_t registro : alterados)
        estados.erase(registro);
    if (dataGeracao) novaDataGeracao_ = std::move(dataGeracao);
}

std::int64_t CorrecoesArquivo::Corrige(std::span<const Correcao> correcoes,
                                       const TabelasCarga& tabelas) {
    const std::int64_t qtdRegistros = tabelas.registros.QtdRegistros();
    for (const Correcao& correcao : correcoes) {
        if (std::string motivo = RecusaValorCorrigido(correcao.coluna, correcao.texto);
            !motivo.empty()) {
            throw Falha(std::move(motivo));
        }
        if (correcao.registro < 1 || correcao.registro > qtdRegistros) {
            std::string texto("O registro ");
            texto += std::to_string(correcao.registro);
            texto += " não existe no arquivo conferido."_cp;
            throw Falha(std::move(texto));
        }
    }
    // The value asked for last for each field, in the order of the records and their fields.
    std::vector<std::size_t> ordem(correcoes.size());
    for (std::size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    const auto campo = [&](std::size_t i) {
        return std::pair(correcoes[i].registro, correcoes[i].coluna);
    };
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](std::size_t a, std::size_t b) { return campo(a) < campo(b); });

    Passo passo;
    passo.reserve(ordem.size());
    Estados tentativa;
    for (std::size_t k = 0; k < ordem.size(); ++k) {
        if (k + 1 < ordem.size() && campo(ordem[k + 1]) == campo(ordem[k])) continue;
        const auto [registro, coluna] = campo(ordem[k]);
        const std::string_view texto = ValorParaGravar(correcoes[ordem[k]].texto);
        // The value held already makes no change; one the record shows but the file holds
        // otherwise (a date normalised, an official country name) is left to the line to say.
        const std::string* atual = ValorCorrigido(registro, coluna);
        if (atual && *atual == texto) continue;
        passo.push_back({registro, coluna,
                         atual ? std::optional<std::string>(*atual) : std::nullopt,
                         std::string(texto)});
        // The records come in order: a new one goes at the end.
        if (tentativa.empty() || tentativa.rbegin()->first != registro) {
            const auto novo = tentativa.emplace_hint(tentativa.end(), registro, EstadoRegistro{});
            if (const auto feito = estados_.find(registro); feito != estados_.end())
                novo->second = feito->second;
        }
        tentativa.rbegin()->second.campos[coluna] = std::string(texto);
    }
    if (passo.empty()) return 0;
    Refaz(tentativa, tabelas, false);
    // A value the file holds already (a date the record shows normalised, a country name the
    // record shows by its official name) is no correction: it leaves the file as it is.
    std::erase_if(passo, [&](Mudanca& mudanca) {
        const std::map<int, std::string>& campos = tentativa[mudanca.registro].campos;
        const auto campo = campos.find(mudanca.coluna);
        mudanca.depois = campo != campos.end() ? std::optional(campo->second) : std::nullopt;
        return mudanca.depois == mudanca.antes;
    });
    Assume(tentativa);
    if (passo.empty()) return 0;
    desfazer_.push_back(std::move(passo));
    refazer_.clear();
    return static_cast<std::int64_t>(desfazer_.back().size());
}

void CorrecoesArquivo::Assume(Estados& tentativa) {
    while (!tentativa.empty()) {
        auto no = tentativa.extract(tentativa.begin());
        estados_.erase(no.key());
        if (!no.mapped().campos.empty()) estados_.insert(std::move(no));
    }
    Conta();
}

void CorrecoesArquivo::AplicaPasso(const Passo& passo, bool depois, const TabelasCarga& tabelas) {
    Estados tentativa;
    for (const Mudanca& mudanca : passo) {
        if (!tentativa.contains(mudanca.registro)) {
            const auto estado = estados_.find(mudanca.registro);
            tentativa[mudanca.registro] =
                estado != estados_.end() ? estado->second : EstadoRegistro{};
        }
        EstadoRegistro& estado = tentativa[mudanca.registro];
        const std::optional<std::string>& valor = depois ? mudanca.depois : mudanca.antes;
        if (valor) {
            estado.campos[mudanca.coluna] = *valor;
        } else {
            estado.campos.erase(mudanca.coluna);
        }
    }
    Refaz(tentativa, tabelas, false);
    Assume(tentativa);
}

bool CorrecoesArquivo::PassaUltimo(std::vector<Passo>& de, std::vector<Passo>& para, bool depois,
                                   const TabelasCarga& tabelas) {
    if (de.empty()) return false;
    AplicaPasso(de.back(), depois, tabelas);
    para.push_back(std::move(de.back()));
    de.pop_back();
    return true;
}

bool CorrecoesArquivo::Desfaz(const TabelasCarga& tabelas) {
    return PassaUltimo(desfazer_, refazer_, false, tabelas);
}

bool CorrecoesArquivo::Refaz(const TabelasCarga& tabelas) {
    return PassaUltimo(refazer_, desfazer_, true, tabelas);
}

std::int64_t CorrecoesArquivo::Reaplica(const TabelasCarga& tabelas) {
    if (estados_.empty()) return 0;
    const std::int64_t antes = qtdPendentes_;
    // The records loaded now are the bases; the lines must still be those corrected.
    for (auto& [registro, estado] : estados_) {
        if (registro <= tabelas.registros.QtdRegistros())
            estado.base = tabelas.registros.GravadoDaLinha(registro);
    }
    Refaz(estados_, tabelas, true);
    Conta();
    const std::int64_t descartados = antes - qtdPendentes_;
    if (descartados > 0) {
        desfazer_.clear();
        refazer_.clear();
    }
    return descartados;
}

std::int64_t CorrecoesArquivo::Grava() {
    if (estados_.empty()) return 0;
    std::vector<std::int64_t> registros;
    registros.reserve(estados_.size());
    for (const auto& [registro, estado] : estados_)
        registros.push_back(registro);
    // Open only while the new file is made: Windows renames no file another handle holds.
    std::optional<Arquivo> arquivo(AbreLinhas(true));

    const fs::path real = DestinoDaGravacao(arquivo_);
    const fs::path parcial =
        FalhasEmNomeDe(arquivo_, [&] { return CriaArquivoUnico(PastaDe(real), ".quenvara-csv-"); });
    try {
        // A Windows-1252 file is read as UTF-8 once it holds bytes of 0x80 and above that are
        // all well-formed UTF-8: new values with such bytes, or old ones with them (the
        // ill-formed bytes that kept it from UTF-8 may have stood there), may change how it is
        // read.
        bool podeVirarUtf8 = false;
        FalhasEmNomeDe(arquivo_, [&] {
            Arquivo entrada = Arquivo::Abre(real, Arquivo::Modo::LeituraCompartilhada);
            Arquivo saida = Arquivo::Abre(parcial, Arquivo::Modo::Escrita);
            CopiaSubstituindo copia(entrada, saida);
            std::vector<LinhasBrutas::Linha> linhas;
            std::vector<ValorNovo> novos;
            std::vector<std::string> bytesNovos;
            std::string editada;
            std::size_t i = 0;
            for (const auto& [registro, estado] : estados_) {
                const std::size_t indice = i % kLoteLinhas;
                if (indice == 0) {
                    LeLinhas(*arquivo,
                             std::span(registros).subspan(
                                 i, std::min(kLoteLinhas, registros.size() - i)),
                             linhas);
                }
                ++i;
                // The line must be the one the corrections were made to.
                if (indice >= linhas.size()) throw ArquivoAlteradoNoDisco(arquivo_);
                const LinhasBrutas::Linha& linha = linhas[indice];
                if (HashBytes(linha.bytes) != estado.impressao) {
                    throw ArquivoAlteradoNoDisco(arquivo_);
                }
                const int ultimaColuna = estado.campos.rbegin()->first;
                const CamposBrutosLinha campos = CamposBrutos(linha.bytes, forma_, ultimaColuna);
                if (campos.qtd < static_cast<std::size_t>(ultimaColuna)) {
                    throw ArquivoAlteradoNoDisco(arquivo_);
                }
                novos.clear();
                bytesNovos.clear();
                bytesNovos.reserve(estado.campos.size());
                for (const auto& [coluna, texto] : estado.campos) {
                    const CampoBruto& bruto =
                        campos.campo[static_cast<std::size_t>(coluna - kPrimeiroCampo)];
                    const std::string_view velho =
                        std::string_view(linha.bytes)
                            .substr(bruto.inicioValor, bruto.fimValor - bruto.inicioValor);
                    podeVirarUtf8 = podeVirarUtf8 ||
                                    PrimeiroByteAlto(texto.data(), texto.size()) < texto.size() ||
                                    PrimeiroByteAlto(velho.data(), velho.size()) < velho.size();
                    novos.push_back({coluna, BytesNoArquivo(texto, bytesNovos)});
                }
                SubstituiValores(linha.bytes, campos.Todos(), novos, editada);
                copia.CopiaAte(linha.inicio);
                copia.Escreve(editada);
                copia.PulaAte(linha.fim);
            }
            copia.CopiaAte(std::numeric_limits<std::int64_t>::max());
            copia.Termina();
            saida.Fecha();
        });
        arquivo.reset();
        if (codificacao_ == CodificacaoArquivo::Windows1252 && podeVirarUtf8 &&
            SeriaLidoComoUtf8(parcial)) {
            std::string texto;
            texto += "As correções não foram gravadas: com elas, o arquivo \""_cp;
            texto += TextoDoCaminho(arquivo_);
            texto +=
                "\" passaria a ser lido como UTF-8 e os seus acentos mudariam. Salve-o em "
                "UTF-8 em outro programa e abra-o de novo para corrigi-lo aqui."_cp;
            throw Falha(std::move(texto));
        }
        // Nothing wrote the file while it was copied.
        if (CarimboDe(arquivo_) != carimbo_) throw ArquivoAlteradoNoDisco(arquivo_);
        // The file as it was, kept first; then the new one in its place.
        fs::path copia = real;
        copia += ".bak";
        FalhasEmNomeDe(copia, [&] { GuardaCopia(real, copia); });
        copia_ = std::move(copia);
        FalhasEmNomeDe(arquivo_, [&] { SubstituiArquivo(parcial, real); });
    } catch (...) {
        RemoveSemFalha(parcial);
        throw;
    }

    const std::int64_t gravados = qtdPendentes_;
    carimbo_ = CarimboDe(arquivo_);
    linhas_.Esquece();
    estados_.clear();
    desfazer_.clear();
    refazer_.clear();
    Conta();
    return gravados;
}

}  // namespace quenvara
