# A path of the build machine as the built programs see it, for paths handed to them at build or
# test time (the shipped lists, fixtures, the program under test). Programs cross-built for
# Windows run under Wine, which shows the Unix root as drive QUENVARA_RAIZ_NO_ALVO ("Z:"), so
# "/x/y" becomes "Z:/x/y"; everywhere else the path stays as it is.
function(quenvara_caminho_no_alvo saida caminho)
    if(QUENVARA_RAIZ_NO_ALVO AND caminho MATCHES "^/")
        set(caminho "${QUENVARA_RAIZ_NO_ALVO}${caminho}")
    endif()
    set(${saida} "${caminho}" PARENT_SCOPE)
endfunction()
