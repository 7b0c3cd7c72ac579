// What may become an entry of a reference list: said in one place for every addition, from the
// command line and from the windows alike. An entry that no record could ever match (the record
// field keeps fewer characters; a ";" never reaches a field) or that would break the lists'
// files (a line break splits it in two; " <--> " makes a second relation) is refused with the
// reason, in the user's words.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/CodigosErro.h"
#include "base/ListaTextos.h"

namespace quenvara {

// Why `valor` cannot be added to the list `lista` (one of ListasReferencia's): a blank value, a
// control character (a tab, a line break or another invisible one), a ";", the relation
// separator " <--> ", or, for the four lists a record field is checked against, more characters
// (blanks at the ends apart) than that field keeps. Empty when it can. cp1252.
std::string RecusaValorLista(ListaTextos ListasReferencia::*lista, std::string_view valor);
// The same for the list of `inclusao`.
std::string RecusaValorLista(const InclusaoLista& inclusao, std::string_view valor);

// Why `nome` cannot be related to an official country name: as for a value, against the width
// of the record's country field. Empty when it can. cp1252.
std::string RecusaNomeRelacionado(std::string_view nome);

// Why `entrada` cannot be an entry of `lista`, any of the seven but the relations: as
// RecusaValorLista, against the width of the record field that the list is checked with (the
// country for ListaPaises, the UF for ListaUf, and the four of RecusaValorLista). Empty when it
// can. cp1252.
std::string RecusaEntradaLista(ListaTextos ListasReferencia::*lista, std::string_view entrada);

// Why the relation line `relacao` cannot be added to ListaPRelacionados: it must hold " <--> "
// once, a used name that can be related (RecusaNomeRelacionado) before it, and after it an
// official name that, trimmed, `ehPais` finds in the list of countries. Empty when it can. cp1252.
std::string RecusaRelacao(std::string_view relacao,
                          const std::function<bool(std::string_view)>& ehPais);

// The entry of `lista` that differs from `valor` only in letter case, accents or blanks at the
// ends, as the suggestions compare them: the list has the value already, written otherwise, and
// what needs mending is the record file. Nothing when no entry is such, or when the list holds
// `valor` itself (trimmed, byte for byte). The entry as the list has it, trimmed.
std::optional<std::string> VarianteNaLista(const ListaTextos& lista, std::string_view valor);

}  // namespace quenvara
