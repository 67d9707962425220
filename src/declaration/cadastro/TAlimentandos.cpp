// The people who receive alimony from the taxpayer.

#include "TAlimentandos.h"

TAlimentandos::TAlimentandos()
{
    LimparDados();
}

const TDescricaoElemento& TAlimentandos::Descricao() const
{
    static const TDescricaoElemento d{{
        Fixo("tipoItens", "serpro.ppgd.irpf.alimentandos.Alimentando"),
    }};
    return d;
}

// The texts are stored as given, with no check of the CPF, the date or a person already listed.
// All four parameters are QString, so swapped arguments still compile; the name comes before the
// birth date.
TAlimentando& TAlimentandos::AddAlimentando(const QString& v_sCpf, const QString& v_sNome,
                                            const QString& v_dtDataNascimento,
                                            const QString& v_sResidente)
{
    TAlimentando& a = Add();
    a.FCpf = v_sCpf;
    a.FNome = v_sNome;
    a.FDataNascimento = v_dtDataNascimento;
    a.FResidente = v_sResidente;
    return a;
}
