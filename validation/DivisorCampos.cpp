#include "validation/DivisorCampos.h"

#include <algorithm>
#include <bit>

#include "base/CopiaBytesCurtos.h"
#include "base/Texto.h"
#include "validation/MascarasParadas.h"

namespace quenvara {

namespace {

// Skipped before a field: nothing of them is kept.
bool EntreCampos(char c) {
    return c == ' ' || c == ';' || c == '\r' || c == '\n';
}

}  // namespace

DivisorCampos::DivisorCampos(std::span<const int> larguras) {
    std::size_t total = 0;
    for (int largura : larguras) {
        const auto bytes = static_cast<std::size_t>(largura > 0 ? largura : 0);
        largura_.push_back(bytes);
        inicio_.push_back(total);
        tamanho_.push_back(0);
        fonte_.push_back(0);
        total += bytes;
    }
    buffer_.resize(total);
    Inicia();
}

void DivisorCampos::Inicia(char* espaco) {
    espaco_ = espaco != nullptr ? espaco : buffer_.data();
    estado_ = largura_.empty() ? Estado::Concluido : Estado::EntreCampos;
    aspa_ = 0;
    qtdCampos_ = 0;
    apostrofo_ = false;
    alimentados_ = 0;
    procura_ = Procura::Nada;
    ignorados_ = DadosIgnorados::Nenhum;
}

int DivisorCampos::CampoNaPosicao(std::size_t posicao) const {
    for (std::size_t k = 0; k < qtdCampos_; ++k) {
        if (posicao >= fonte_[k] && posicao - fonte_[k] < tamanho_[k]) return static_cast<int>(k);
    }
    return -1;
}

void DivisorCampos::ProcuraDados(const char* p, const char* fim) {
    for (; p < fim && procura_ != Procura::Nada; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == 0 && procura_ == Procura::AntesDoZero) {
            procura_ = Procura::DepoisDoZero;
        } else if (c > 32 && c != ';') {
            ignorados_ = procura_ == Procura::AntesDoZero ? DadosIgnorados::DepoisDoCampo24
                                                          : DadosIgnorados::DepoisDeByteZero;
            procura_ = Procura::Nada;
        }
    }
}

// The fields of a line up to its first quote mark, CR, LF or code 0: there, every field runs
// to the next ";", so the ";" found in the bytes give the fields directly. Returns where the
// general way goes on: between two fields, or after the last field.
const char* DivisorCampos::AlimentaEntrePontosEVirgulas(const char* inicio, const char* fim,
                                                        std::size_t origem) {
    char* const buffer = espaco_;
    const std::size_t totalCampos = largura_.size();
    std::size_t qtd = qtdCampos_;
    const char* campo = inicio;
    for (const char* base = inicio; base < fim; base += std::min(kBytesBloco, fim - base)) {
        // Sixty-four bytes at a time: the loop over their ";" ends less often than it would
        // for every sixteen, and each end is a guess the processor may get wrong.
        const ParadasBloco paradas = ParadasDoBloco(inicio, base, fim);
        std::uint64_t fins = paradas.pontoEVirgula;
        if (paradas.outras != 0) fins &= (std::uint64_t{1} << std::countr_zero(paradas.outras)) - 1;
        for (; fins != 0; fins &= fins - 1) {
            const char* fimCampo = base + std::countr_zero(fins);
            while (campo < fimCampo && *campo == ' ')
                ++campo;
            if (campo < fimCampo) {  // an empty field is no field
                const std::string_view valor =
                    Apara(std::string_view(campo, static_cast<std::size_t>(fimCampo - campo)));
                const std::size_t tamanho = std::min(valor.size(), largura_[qtd]);
                CopiaBytesCurtos(buffer + inicio_[qtd], valor.data(), tamanho);
                tamanho_[qtd] = tamanho;
                fonte_[qtd] = origem + static_cast<std::size_t>(valor.data() - inicio);
                if (++qtd == totalCampos) {
                    qtdCampos_ = qtd;
                    estado_ = Estado::Concluido;
                    procura_ = Procura::AntesDoZero;
                    return fimCampo + 1;
                }
            }
            campo = fimCampo + 1;
        }
        if (paradas.outras != 0) break;
    }
    qtdCampos_ = qtd;
    return campo;
}

// The hot loop of the load. The state lives in local variables while the piece is read (a
// byte written into the buffer could otherwise be taken for a change of the members), and the
// bytes between two stops are handled as one run: leading blanks trimmed, the field's width
// copied, of the rest only whether it has a non-blank.
void DivisorCampos::Alimenta(std::string_view pedaco) {
    const char* p = pedaco.data();
    const char* const fim = p + pedaco.size();
    const std::size_t origem = alimentados_;
    alimentados_ += pedaco.size();
    if (estado_ == Estado::Concluido) {
        ProcuraDados(p, fim);
        return;
    }
    if (p == fim) return;
    if (estado_ == Estado::EntreCampos && aspa_ == 0) {
        p = AlimentaEntrePontosEVirgulas(p, fim, origem);
        if (estado_ == Estado::Concluido) {
            ProcuraDados(p, fim);
            return;
        }
        if (p == fim) return;
    }

    VarredorParadas paradas(pedaco.data(), fim);
    char* const buffer = espaco_;
    const std::size_t* const larguras = largura_.data();
    const std::size_t* const inicios = inicio_.data();
    std::size_t* const tamanhos = tamanho_.data();
    std::size_t* const fontes = fonte_.data();
    const std::size_t totalCampos = largura_.size();

    Estado estado = estado_;
    char aspa = aspa_;
    std::size_t qtd = qtdCampos_;
    bool resto = restoNaoBranco_;
    bool apostrofo = apostrofo_;
    std::size_t tamanho = estado == Estado::NoCampo ? tamanhos[qtd] : 0;

    auto fechaCampo = [&] {
        if (!resto) {
            const char* campo = buffer + inicios[qtd];
            while (tamanho > 0 && EhBranco(campo[tamanho - 1]))
                --tamanho;
        }
        tamanhos[qtd] = tamanho;
        ++qtd;
        estado = qtd == totalCampos ? Estado::Concluido : Estado::EntreCampos;
    };

    while (p < fim) {
        if (estado == Estado::EntreCampos) {
            while (p < fim && EntreCampos(*p))
                ++p;
            if (p == fim) break;
            if (*p == '\0') {
                estado = Estado::Concluido;
                break;
            }
            estado = Estado::NoCampo;
            tamanho = 0;
            resto = false;
        }

        // The run of ordinary bytes up to the next stop; while a quote is open, ";", CR and
        // LF are ordinary.
        const char* run = p;
        const char* parada = paradas.Proxima(p);
        if (aspa != 0) {
            while (parada < fim && (*parada == ';' || *parada == '\r' || *parada == '\n'))
                parada = paradas.Proxima(parada + 1);
        }
        if (tamanho == 0) {
            while (run < parada && EhBranco(*run))
                ++run;
        }
        const auto disponiveis = static_cast<std::size_t>(parada - run);
        const std::size_t largura = larguras[qtd];
        const std::size_t cabem = disponiveis < largura - tamanho ? disponiveis : largura - tamanho;
        if (tamanho == 0) fontes[qtd] = origem + static_cast<std::size_t>(run - pedaco.data());
        CopiaBytesCurtos(buffer + inicios[qtd] + tamanho, run, cabem);
        tamanho += cabem;
        if (!resto) {
            for (const char* q = run + cabem; q < parada; ++q) {
                if (!EhBranco(*q)) {
                    resto = true;
                    break;
                }
            }
        }
        if (parada == fim) {
            p = fim;
            break;
        }

        const char c = *parada;
        p = parada + 1;
        if (c == '\0') {
            fechaCampo();
            // After the last field, what follows the code 0 is looked at.
            if (estado == Estado::Concluido) procura_ = Procura::DepoisDoZero;
            estado = Estado::Concluido;
            break;
        }
        if (c == '\'' || c == '"') {
            // A quote mark belongs to the field.
            aspa = aspa == c ? 0 : c;
            if (c == '\'') apostrofo = true;
            if (tamanho < largura) {
                if (tamanho == 0)
                    fontes[qtd] = origem + static_cast<std::size_t>(parada - pedaco.data());
                buffer[inicios[qtd] + tamanho++] = c;
            } else {
                resto = true;
            }
            continue;
        }
        fechaCampo();  // ";", CR or LF outside a quote
        if (estado == Estado::Concluido) {
            procura_ = Procura::AntesDoZero;
            break;
        }
    }

    if (estado == Estado::NoCampo) tamanhos[qtd] = tamanho;
    estado_ = estado;
    aspa_ = aspa;
    qtdCampos_ = qtd;
    restoNaoBranco_ = resto;
    apostrofo_ = apostrofo;
    if (estado == Estado::Concluido) ProcuraDados(p, fim);
}

void DivisorCampos::Termina() {
    if (estado_ == Estado::NoCampo) {
        std::size_t& tamanho = tamanho_[qtdCampos_];
        if (!restoNaoBranco_) {
            const char* campo = espaco_ + inicio_[qtdCampos_];
            while (tamanho > 0 && EhBranco(campo[tamanho - 1]))
                --tamanho;
        }
        ++qtdCampos_;
    }
    estado_ = Estado::Concluido;
    procura_ = Procura::Nada;
}

}  // namespace quenvara
