// The tax program's codes of payments made.

#include "TCodigosPagamento.h"

namespace {

// Holds the tax program's payment codes with their descriptions and sorts codes into deduction
// groups. Descricao searches the table, while Grupo does not consult it and decides by its own
// comparisons, so a code added here may need a change there too. For example, "23" has no
// description but still groups as DespesaMedica. The table is constant, so the methods can be
// called in any order.
constexpr TCodigoPagamento CODIGOS[] = {
    {"01", "Instrução no Brasil."},
    {"02", "Instrução no exterior."},
    {"09", "Fonoaudiólogos no Brasil."},
    {"10", "Médicos no Brasil."},
    {"11", "Dentistas no Brasil."},
    {"12", "Psicólogos no Brasil."},
    {"13", "Fisioterapeutas no Brasil."},
    {"14", "Terapeutas ocupacionais no Brasil."},
    {"15", "Médicos no exterior."},
    {"16", "Dentistas no exterior."},
    {"17", "Psicólogos no exterior."},
    {"18", "Fisioterapeutas no exterior."},
    {"19", "Terapeutas ocupacionais no exterior"},
    {"20", "Fonoaudiólogos no exterior."},
    {"21", "Hospitais, clínicas e laboratórios no Brasil."},
    {"22", "Hospitais, clínicas e laboratórios no exterior."},
    {"26", "Planos de saúde no Brasil."},
    {"30", "Pensão alimentícia judicial paga a residente no Brasil."},
    {"31", "Pensão alimentícia judicial paga a não residente no Brasil."},
    {"33", "Pensão alimentícia - separação/divórcio por escritura pública paga a "
           "residente no Brasil."},
    {"34", "Pensão alimentícia - separação/divórcio por escritura pública paga a "
           "não-residente no Brasil."},
    {"36", "Previdência Complementar."},
    {"37", "Funpresp - Fundações de Previdência Complementar do Servidor Público dos Poderes "
           "Executivo, Legislativo e Judiciário."},
    {"38", "Fapi - Fundo de Aposentadoria Programada Individual."},
    {"50", "Contribuição patronal paga à Previdência Social pelo empregador doméstico."},
    {"60", "Advogados (honorários relativos a ações judiciais, exceto trabalhistas)."},
    {"61", "Advogados (honorários relativos a ações judiciais trabalhistas)."},
    {"62", "Advogados (demais honorários)."},
    {"66", "Engenheiros, Arquitetos e demais profissionais liberais, exceto advogados, "
           "administrador de imóveis ou corretor de imóveis."},
    {"70", "Aluguéis de imóveis."},
    {"71", "Administrador de imóveis."},
    {"72", "Corretor de imóveis."},
    {"76", "Arrendamento rural."},
    {"99", "Outros."},
};

}   // namespace

std::span<const TCodigoPagamento> TCodigosPagamento::Lista()
{
    // The span only points into the static table: it stays valid for the whole run and the caller
    // frees nothing.
    return CODIGOS;
}

QString TCodigosPagamento::Descricao(const QString& codigo)
{
    // The match is exact, so "1" does not find "01". The codes are plain digits, but the
    // descriptions carry accents and must be decoded as UTF-8.
    for (const TCodigoPagamento& c : CODIGOS) {
        if (codigo == QLatin1String(c.Codigo))
            return QString::fromUtf8(c.Descricao);
    }
    return QString();
}

// The codes tested one by one all lie outside "09" to "26", so the order of the tests does not
// affect the result. Text order also admits other lengths: "1" sorts between "09" and "26" and
// gives DespesaMedica, while "260" sorts after "26" and gives Outro.
EGrupoPagamento TCodigosPagamento::Grupo(const QString& codigo)
{
    auto eh = [&](const char* c) { return codigo == QLatin1String(c); };
    if (eh("36") || eh("37") || eh("38"))
        return EGrupoPagamento::PrevidenciaPrivada;
    if (eh("01") || eh("02"))
        return EGrupoPagamento::Instrucao;
    // Text order, as the tax program compares: "09" <= code <= "26".
    if (codigo >= QLatin1String("09") && codigo <= QLatin1String("26"))
        return EGrupoPagamento::DespesaMedica;
    if (eh("30") || eh("31"))
        return EGrupoPagamento::PensaoJudicial;
    if (eh("33") || eh("34"))
        return EGrupoPagamento::PensaoEscritura;
    if (eh("50"))
        return EGrupoPagamento::EmpregadoDomestico;
    // An empty code ends here too, as it sorts before "09".
    return EGrupoPagamento::Outro;
}
