#pragma once
// The value boxes of the simulation editor as one table: each box with the field it shows, the
// second field a typed value is copied to, whether it takes input and the detail panel (the
// section letter) it sits in; the texts every box shows after a recomputation and the panels
// a box toggles when it is left.

#include <common/Valor.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include <span>

namespace simulacao {

class TSimulacaoAnaliseCaixa;

using TCampoCaixa = Valor& (*)(TSimulacaoAnaliseCaixa&);

struct TCaixaSimulacao
{
    const char* Nome;   // the box ("edAtivRural1")
    TCampoCaixa Campo;
    TCampoCaixa Segundo = nullptr;   // also written with the typed value
    bool Entrada = false;
    char Secao = 0;   // 'a' .. 'm' for the analysis tab, 'x' for the tax tab
};

// Every box of the analysis tab and of the tax tab, in screen order.
std::span<const TCaixaSimulacao> CaixasSimulacao();
// The box of that name; null for none.
const TCaixaSimulacao* CaixaSimulacao(const QString& nome);

// What a box shows: "%15.2n" of its field without the padding, the capital losses' shortest
// decimal text, and "0,00" in the section of suspended enforceability unless the office shows
// that income ("S").
QString TextoCaixa(const TCaixaSimulacao& caixa, TSimulacaoAnaliseCaixa& s);
// The text of every box, with the editor's result labels: "lblTotalRendimentos" (= total of
// income), "lblTotalPagamentos" (= total of payments and donations), "lblSaldoCaixa" and
// "lblMediaMensal".
QMap<QString, QString> TextosCaixas(TSimulacaoAnaliseCaixa& s);
// A typed text read by the Brazilian rule (not a number: 0) into the box's field and its second
// field. Boxes that take no input change nothing; false for them.
bool GravarCaixa(const TCaixaSimulacao& caixa, TSimulacaoAnaliseCaixa& s, const QString& texto);

// The detail panels a box toggles when it is left, in order (none for most boxes).
QStringList PaineisAoSair(const QString& caixa);

// A money amount as the editor shows it ("1.234,56").
QString TextoMoeda(const Valor& v);

}   // namespace simulacao
