// The fixed lists of the simulation's item screens.

#include "TabelasTelas.h"

namespace simulacao {

namespace {

// Turns the literals into Qt strings through UTF-8, which the accented letters need. The order of
// the list is kept, and it fixes the positions that IndiceDoCodigo returns.
QStringList Textos(std::initializer_list<const char*> itens)
{
    QStringList r;
    for (const char* i : itens)
        r << QString::fromUtf8(i);
    return r;
}

}   // namespace

// The list is built on the first call and then shared, so the reference stays valid for later
// callers. Entries must begin with their two-digit code, because IndiceDoCodigo compares just
// those two characters.
const QStringList& TextosCodigosPagamento()
{
    // Long descriptions are split into adjacent literals that the language joins into one entry. A
    // comma lost between two entries would join them the same way and shift the position of the
    // ones after it.
    static const QStringList textos = Textos({
        "01-Instrução no Brasil.",
        "02-Instrução no exterior.",
        "09-Fonoaudiólogos no Brasil.",
        "10-Médicos no Brasil.",
        "11-Dentistas no Brasil.",
        "12-Psicólogos no Brasil.",
        "13-Fisioterapeutas no Brasil.",
        "14-Terapeutas ocupacionais no Brasil.",
        "15-Médicos no exterior.",
        "16-Dentistas no exterior.",
        "17-Psicólogos no exterior.",
        "18-Fisioterapeutas no exterior.",
        "19-Terapeutas ocupacionais no exterior",
        "20-Fonoaudiólogos no exterior.",
        "21-Hospitais, clínicas e laboratórios no Brasil.",
        "22-Hospitais, clínicas e laboratórios no exterior.",
        "26-Planos de saúde no Brasil.",
        "30-Pensão alimentícia judicial paga a residente no Brasil.",
        "31-Pensão alimentícia judicial paga a não residente no Brasil.",
        "33-Pensão alimentícia - separação/divórcio por escritura pública paga a residente no "
        "Brasil.",
        "34-Pensão alimentícia - separação/divórcio por escritura pública paga a não-residente no "
        "Brasil.",
        "36-Previdência Complementar.",
        "37-Funpresp - Fundações de Previdência Complementar do Servidor Público dos Poderes "
        "Executivo, Legislativo e Judiciário.",
        "38-Fapi - Fundo de Aposentadoria Programada Individual.",
        "50-Contribuição patronal paga à Previdência Social pelo empregador doméstico.",
        "60-Advogados (honorários relativos a ações judiciais, exceto trabalhistas).",
        "61-Advogados (honorários relativos a ações judiciais trabalhistas).",
        "62-Advogados (demais honorários).",
        "66-Engenheiros, Arquitetos e demais profissionais liberais, exceto advogados, "
        "administrador de imóveis ou corretor de imóveis.",
        "70-Aluguéis de imóveis.",
        "71-Administrador de imóveis.",
        "72-Corretor de imóveis.",
        "76-Arrendamento rural.",
        "99-Outros.",
    });
    return textos;
}

// Built once, like the payment codes, but with " - " after the code; the lookup does not mind,
// since it stops before the separator. The codes belong to this list alone: "11" is position 0
// here and position 4 among the payment codes.
const QStringList& TextosTiposDependente()
{
    static const QStringList textos = Textos({
        "11 - Companheiro(a) com o(a) qual o(a) contribuinte tenha filho(a) ou viva há mais de 5 "
        "(cinco) anos, ou cônjuge.",
        "21 - Filho(a) ou enteado(a) até 21 (vinte e um) anos.",
        "22 - Filho(a) ou enteado(a) cursando estabelecimento de ensino superior ou escola técnica "
        "de 2º grau, até 24 (vinte e quatro) anos.",
        "23 - Filho(a) ou enteado(a) em qualquer idade, quando incapacitado física e/ou mentalmente "
        "para o trabalho.",
        "24 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual o contribuinte "
        "detém a guarda judicial, até 21 (vinte e um) anos.",
        "25 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, com idade até 24 anos, se ainda "
        "estiver cursando estabelecimento de ensino superior ou escola técnica de 2º grau, desde "
        "que o contribuinte tenha detido sua guarda judicial até os 21 anos.",
        "26 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual o contribuinte "
        "detém a guarda judicial, em qualquer idade, quando incapacitado física e/ou mentalmente "
        "para o trabalho.",
        "31 - Pais, avós e bisavós que, em 2015, receberam rendimentos, tributáveis ou não, até "
        "R$ 22.499,13.",
        "41 - Menor pobre, até 21 (vinte e um) anos, que o contribuinte crie e eduque e do qual "
        "detenha a guarda judicial.",
        "51 - A pessoa absolutamente incapaz, da qual o contribuinte seja tutor ou curador.",
    });
    return textos;
}

// Walks the list from the top and returns the position of the first entry with the same two
// leading characters, not the code's number: "36" among the payment codes gives 21. Only the start
// of the code counts, so a full entry text finds itself as well.
int IndiceDoCodigo(const QStringList& textos, const QString& codigo)
{
    // A code that is empty or only spaces is answered at once as not found.
    if (codigo.trimmed().isEmpty())
        return -1;
    // The comparison uses the code untrimmed and without padding: "1" does not find "01-Instrução
    // no Brasil.", and " 10" is compared as " 1" and finds nothing.
    for (int i = 0; i < textos.size(); ++i)
        if (textos.at(i).left(2) == codigo.left(2))
            return i;
    return -1;
}

}   // namespace simulacao
