#include "base/ListaTextos.h"

#include <limits>
#include <new>
#include <utility>

#include "base/Texto.h"

namespace quenvara {

namespace {

// True when `entrada`, upper-cased, equals `maiusculo` (which is upper case already).
bool IgualEmMaiusculas(std::string_view entrada, std::string_view maiusculo) {
    if (entrada.size() != maiusculo.size()) return false;
    for (std::size_t i = 0; i < entrada.size(); ++i) {
        if (MaiusculaCp1252(entrada[i]) != maiusculo[i]) return false;
    }
    return true;
}

// The text upper-cased into `espaco` when it fits, else into `longo`.
std::string_view ChaveMaiuscula(std::string_view texto, std::array<char, 64>& espaco,
                                std::string& longo) {
    char* destino = espaco.data();
    if (texto.size() > espaco.size()) {
        longo.resize(texto.size());
        destino = longo.data();
    }
    for (std::size_t i = 0; i < texto.size(); ++i)
        destino[i] = MaiusculaCp1252(texto[i]);
    return {destino, texto.size()};
}

// Positions in the text are 32-bit: a list's text beyond 4 GiB cannot be held.
std::uint32_t Posicao32(std::size_t posicao) {
    if (posicao > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    return static_cast<std::uint32_t>(posicao);
}

}  // namespace

ListaTextos::ListaTextos() : indices_(std::make_unique<Indices>()) {}

ListaTextos::ListaTextos(const ListaTextos& outra)
    : texto_(outra.texto_),
      trechos_(outra.trechos_),
      versao_(outra.versao_),
      indices_(std::make_unique<Indices>()) {}

ListaTextos& ListaTextos::operator=(const ListaTextos& outra) {
    if (this != &outra) {
        ListaTextos copia(outra);
        *this = std::move(copia);
    }
    return *this;
}

// The list moved from is left empty, with sets of its own, so that it stays usable.
ListaTextos::ListaTextos(ListaTextos&& outra)
    : texto_(std::move(outra.texto_)),
      trechos_(std::move(outra.trechos_)),
      versao_(outra.versao_),
      indices_(std::exchange(outra.indices_, std::make_unique<Indices>())) {
    outra.texto_.clear();
    outra.trechos_.clear();
    ++outra.versao_;
}

ListaTextos& ListaTextos::operator=(ListaTextos&& outra) {
    if (this != &outra) {
        texto_ = std::move(outra.texto_);
        trechos_ = std::move(outra.trechos_);
        // This list changed: what cached its old entries must see a new version.
        versao_ = std::max(versao_, outra.versao_) + 1;
        indices_ = std::exchange(outra.indices_, std::make_unique<Indices>());
        outra.texto_.clear();
        outra.trechos_.clear();
        ++outra.versao_;
    }
    return *this;
}

ListaTextos::~ListaTextos() = default;

void ListaTextos::Adiciona(std::string_view entrada) {
    const std::uint32_t inicio = Posicao32(texto_.size());
    Posicao32(texto_.size() + entrada.size());
    if (trechos_.size() >= IndiceTextos::kNenhuma) throw std::bad_alloc();
    trechos_.reserve(trechos_.size() + 1);  // nothing changes when this fails
    texto_.append(entrada);
    trechos_.push_back({inicio, static_cast<std::uint32_t>(entrada.size())});
    Invalida();
}

void ListaTextos::Define(const std::vector<std::string>& itens) {
    std::size_t total = 0;
    for (const std::string& item : itens)
        total += item.size();
    std::string texto;
    texto.reserve(total);
    std::vector<Trecho> trechos;
    trechos.reserve(itens.size());
    for (const std::string& item : itens) {
        trechos.push_back({Posicao32(texto.size()), static_cast<std::uint32_t>(item.size())});
        texto.append(item);
    }
    Define(std::move(texto), std::move(trechos));
}

void ListaTextos::Define(std::string texto, std::vector<Trecho> trechos) {
    Posicao32(texto.size());
    if (trechos.size() >= IndiceTextos::kNenhuma) throw std::bad_alloc();
    texto_ = std::move(texto);
    trechos_ = std::move(trechos);
    Invalida();
}

void ListaTextos::Invalida() {
    ++versao_;
    indices_ = std::make_unique<Indices>();
}

const IndiceTextos& ListaTextos::Indice(Forma forma) const {
    Indices& indices = *indices_;
    if (!indices.pronto[forma].load(std::memory_order_acquire)) {
        std::call_once(indices.construido[forma], [&] {
            Constroi(forma, indices.indice[forma]);
            indices.pronto[forma].store(true, std::memory_order_release);
        });
    }
    return indices.indice[forma];
}

void ListaTextos::Constroi(Forma forma, IndiceTextos& indice) const {
    // The form of every entry is hashed first, then the entries are inserted in order (the
    // first entry of each text stays; later equal ones add nothing).
    std::vector<std::uint64_t> hashes(trechos_.size());
    std::array<char, 64> espaco;
    std::string longo;
    for (std::size_t i = 0; i < trechos_.size(); ++i) {
        const std::string_view item = Entrada(i);
        switch (forma) {
            case kMaiuscula:
                hashes[i] = HashBytes(ChaveMaiuscula(item, espaco, longo));
                break;
            case kAparada:
                hashes[i] = HashBytes(Apara(item));
                break;
            default:
                hashes[i] = HashBytes(ChaveMaiuscula(Apara(item), espaco, longo));
                break;
        }
    }
    indice.Prepara(trechos_.size());
    switch (forma) {
        case kMaiuscula:
            indice.InsereTodas(hashes, [&](std::uint32_t a, std::uint32_t b) {
                return IguaisIgnorandoCaixa(Entrada(a), Entrada(b));
            });
            break;
        case kAparada:
            indice.InsereTodas(hashes, [&](std::uint32_t a, std::uint32_t b) {
                return IguaisBytes(Apara(Entrada(a)), Apara(Entrada(b)));
            });
            break;
        default:
            indice.InsereTodas(hashes, [&](std::uint32_t a, std::uint32_t b) {
                return IguaisIgnorandoCaixa(Apara(Entrada(a)), Apara(Entrada(b)));
            });
            break;
    }
}

std::int64_t ListaTextos::Busca(std::string_view texto) const {
    const IndiceTextos& indice = Indice(kMaiuscula);
    std::array<char, 64> espaco;
    std::string longo;
    const std::string_view chave = ChaveMaiuscula(texto, espaco, longo);
    const std::uint32_t posicao = indice.Busca(
        HashBytes(chave), [&](std::uint32_t p) { return IgualEmMaiusculas(Entrada(p), chave); });
    return posicao == IndiceTextos::kNenhuma ? -1 : static_cast<std::int64_t>(posicao);
}

bool ListaTextos::ContemAparado(std::string_view valorAparado) const {
    return Indice(kAparada).Busca(HashBytes(valorAparado), [&](std::uint32_t p) {
        return IguaisBytes(Apara(Entrada(p)), valorAparado);
    }) != IndiceTextos::kNenhuma;
}

bool ListaTextos::ContemAparadoMaiusculo(std::string_view valorAparadoMaiusculo) const {
    return Indice(kAparadaMaiuscula).Busca(HashBytes(valorAparadoMaiusculo), [&](std::uint32_t p) {
        return IgualEmMaiusculas(Apara(Entrada(p)), valorAparadoMaiusculo);
    }) != IndiceTextos::kNenhuma;
}

}  // namespace quenvara
