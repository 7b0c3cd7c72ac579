#include "base/BlocoMemoria.h"

#include <cstdint>
#include <new>

// Under AddressSanitizer every block comes from new[], whose bounds the sanitizer watches.
#if defined(__SANITIZE_ADDRESS__)
#define QUENVARA_PAGINAS_GRANDES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENVARA_PAGINAS_GRANDES 0
#endif
#endif
#if !defined(QUENVARA_PAGINAS_GRANDES) && defined(__linux__)
#define QUENVARA_PAGINAS_GRANDES 1
#elif !defined(QUENVARA_PAGINAS_GRANDES)
#define QUENVARA_PAGINAS_GRANDES 0
#endif

#if QUENVARA_PAGINAS_GRANDES
#include <sys/mman.h>
#endif

namespace quenvara {

#if QUENVARA_PAGINAS_GRANDES

namespace {

constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

}  // namespace

// The mapping is cut to a whole number of large pages on a large-page boundary, so that the
// system can back all of it with them.
BlocoMemoria AlocaBlocoMemoria(std::size_t tamanho) {
    // A small block is not worth a mapping of its own.
    if (tamanho < kPaginaGrande) return BlocoMemoria(new char[tamanho], LiberaBlocoMemoria{});
    const std::size_t arredondado = (tamanho + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    const std::size_t mapeado = arredondado + kPaginaGrande;
    void* mapa = mmap(nullptr, mapeado, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapa == MAP_FAILED) throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(mapa);
    const std::uintptr_t alinhado = (inicio + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    const std::size_t antes = alinhado - inicio;
    if (antes > 0) munmap(mapa, antes);
    const std::size_t depois = mapeado - antes - arredondado;
    if (depois > 0) munmap(reinterpret_cast<char*>(alinhado + arredondado), depois);
    char* bloco = reinterpret_cast<char*>(alinhado);
    madvise(bloco, arredondado, MADV_HUGEPAGE);  // only advice: without large pages it still works
    return BlocoMemoria(bloco, LiberaBlocoMemoria{arredondado});
}

void LiberaBlocoMemoria::operator()(char* bloco) const {
    if (tamanho == 0) {
        delete[] bloco;
    } else if (bloco != nullptr) {
        munmap(bloco, tamanho);
    }
}

#else

BlocoMemoria AlocaBlocoMemoria(std::size_t tamanho) {
    return BlocoMemoria(new char[tamanho], LiberaBlocoMemoria{tamanho});
}

void LiberaBlocoMemoria::operator()(char* bloco) const {
    delete[] bloco;
}

#endif

}  // namespace quenvara
