// The printed data worksheet, model 1, text layout.

#include "PlanilhaImpressa.h"

#include "../DeclaracaoImpressa.h"
#include "CartaAutorizacao.h"
#include "TImpressaoTrabalho.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <data/TParametros.h>
#include <platform/CaminhoArquivo.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace {

const QString NOME_TRABALHO = QStringLiteral("Planilha de Dados Modelo 1 - Texto");
const QString REGUA = QString(78, u'-');
const QString CODIGOS_SEM_VENDA = QStringLiteral(
    "41, 45, 46, 51, 52, 53, 54, 59, 61, 62, 63, 64, 69, 71, 72, 73, 74, 79, 96, 97");

QString Ano(const QString& ano, int delta)
{
    return QString::number(ano.toInt() + delta);
}

QString Cpf(const QString& cpf)
{
    return cpf.mid(0, 3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.mid(9, 2);
}

QString Montante(const QString& texto, int largura)
{
    return FormatoN(ConverteString(texto), largura, 2, Arredonda::MeioParaCima);
}

// Word-wrap at `colunas`, breaking at blanks, hyphens and tabs.
QStringList Quebrar(const QString& texto, int colunas)
{
    QStringList linhas;
    QString atual;
    qsizetype quebra = -1;
    for (const QChar ch : texto) {
        atual += ch;
        if (ch == u' ' || ch == u'-' || ch == u'\t')
            quebra = atual.size();
        if (atual.size() > colunas) {
            const qsizetype corte = quebra > 0 ? quebra : colunas;
            linhas.append(atual.left(corte));
            atual = atual.mid(corte);
            quebra = -1;
        }
    }
    if (!atual.isEmpty())
        linhas.append(atual);
    return linhas;
}

// The page grid of the text layout: lines of the height of "ZZZ", columns of the width of "W".
class TGradeTexto
{
public:
    TGradeTexto(QPagedPaintDevice& d, QPainter& p, const str_Declaracao& r,
                const TParametros& parametros, EExercicioPlanilha e, const QDate& hoje)
        : D(d), P(p), R(r), Par(parametros), Anterior(e == EExercicioPlanilha::Anterior),
          Proximo(e == EExercicioPlanilha::Proximo), Hoje(hoje)
    {
        const int delta = Proximo ? 1 : Anterior ? -1 : 0;
        Y = Ano(AnoExerA(), delta);
        B = Ano(AnoBaseA(), delta);
        B0 = Ano(AnoBaseB(), delta);
        AltPagina = d.height();
        Fonte(false);
    }

    void Fonte(bool negrito, int tamanho = 10)
    {
        QFont f(QStringLiteral("Courier New"));
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        f.setPointSize(tamanho);
        f.setBold(negrito);
        P.setFont(f);
    }
    QFontMetricsF Medida() const { return QFontMetricsF(P.font(), &D); }
    double Z(int n) const { return n * Medida().horizontalAdvance(u'Z') + Larg; }
    double Coluna(int c) const { return c * Larg; }
    void Escrever(double x, double y, const QString& texto)
    {
        P.drawText(QPointF(x, y + Medida().ascent()), texto);
    }
    void NaLinha(double x, const QString& texto) { Escrever(x, Linha * Alt, texto); }

    void Cabecalho()
    {
        if (Pagina > 0)
            D.newPage();
        Linha = 2;
        Fonte(true);
        ++Pagina;
        Larg = Medida().horizontalAdvance(u'W');
        Alt = Medida().height();   // the height of "ZZZ": the face's line height
        const QString cpf = Cpf(R.CPF);
        const QStringList linhas = {
            REGUA,
            QStringLiteral("<<< PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO DO IRPF ") + Y
                + QStringLiteral(" >>>   Data: ") + Hoje.toString(QStringLiteral("dd/MM/yyyy")),
            REGUA, QStringLiteral("CPF: ") + cpf + QStringLiteral("            Nome: ") + R.Nome,
            REGUA};
        for (const QString& l : linhas) {
            NaLinha(Coluna(1), l);
            ++Linha;
        }
        Fonte(false);
    }

    void Rodape()
    {
        Alt = Medida().height();
        Escrever(Coluna(1), AltPagina - 6 * Alt, REGUA);
        Escrever(Coluna(1), AltPagina - 5 * Alt, Par.FEscritorio.FRodape);
        Escrever(Coluna(1), AltPagina - 4 * Alt,
                 QStringLiteral("Pag.: ") + QString::number(Pagina));
        Escrever(Coluna(Anterior ? 1 : 2), AltPagina - 3 * Alt, Par.FEscritorio.FNome);
    }

    // The page header, the list's title and its heading rows (from line 11).
    std::function<void()> CabecalhoSecao;
    void Secao(const QString& titulo, int posicao, const QStringList& cabecalhos,
               int primeiraLinha)
    {
        CabecalhoSecao = [=, this] {
            Cabecalho();
            ++Linha;   // line 8
            Fonte(true, 14);
            NaLinha(Z(posicao), titulo);
            Fonte(true);
            Linha = 11;
            for (const QString& c : cabecalhos) {
                if (!c.isEmpty())
                    NaLinha(Coluna(1), c);
                ++Linha;
            }
            Fonte(false);
            Linha = primeiraLinha;
        };
        CabecalhoSecao();
    }
    // After an item: past the limit, the footer and the section's header on a new page.
    void Verificar(int limite)
    {
        if (Linha > limite) {
            Rodape();
            CabecalhoSecao();
        }
    }

    QPagedPaintDevice& D;
    QPainter& P;
    const str_Declaracao& R;
    const TParametros& Par;
    const bool Anterior;
    const bool Proximo;
    const QDate Hoje;
    QString Y, B, B0;
    int Linha = 0;
    int Pagina = 0;
    double Alt = 0;
    double Larg = 0;
    double AltPagina = 0;
};

void PrimeiraPagina(TGradeTexto& g, const QString& observacoes)
{
    const str_Declaracao& r = g.R;
    const str_Contribuinte& c = r.Contribuinte;
    g.Cabecalho();
    const auto linha = [&g](int avanco, const QString& texto, bool negrito = false) {
        g.Linha += avanco;
        g.Fonte(negrito);
        g.NaLinha(g.Coluna(1), texto);
    };
    const auto titulo = [&g](int avanco, const QString& texto) {
        g.Linha += avanco;
        g.Fonte(true);
        g.NaLinha(g.Z(30), texto);
    };
    titulo(0, QStringLiteral("DADOS DO DECLARANTE"));
    linha(1, REGUA, true);
    linha(2, QStringLiteral("CPF: ") + Cpf(r.CPF) + QStringLiteral("            Nome: ") + r.Nome);
    linha(1, QStringLiteral("Endereço: ") + c.Endereco + QStringLiteral("        Número: ")
                 + c.Numero);
    linha(1, QStringLiteral("Complemento: ") + c.Complemento);
    linha(1, QStringLiteral("Bairro: ") + c.Bairro + QStringLiteral("      CEP: ") + c.CEP);
    linha(1, QStringLiteral("Município: ") + c.Municipio + QStringLiteral(" UF: ") + c.UF);
    linha(1, QStringLiteral("Telefone: ") + c.Telefone + QStringLiteral(" Celular: ") + c.Celular);
    linha(1, QStringLiteral("Data Nascimento: ") + c.DataNascimento
                 + QStringLiteral("    OCUPAÇÃO: ") + c.Ocupacao.left(48));
    linha(1, QStringLiteral("Natureza: ") + c.Natureza);
    linha(1, QStringLiteral("Título de Eleitor: ") + c.TituloEleitor);
    linha(1, QStringLiteral("E-mail: ") + c.Email);
    linha(1,
          QStringLiteral(
              "ATENÇÃO - Marque um X se o atual endereço é dif. do da última declaração "),
          true);
    linha(1,
          QStringLiteral(
              "          e informe o novo endereço no campo de anotações............... [ ] "),
          true);
    linha(3, REGUA);

    titulo(1, QStringLiteral("DEPENDENTES"));
    linha(1, REGUA, true);
    linha(1,
          QStringLiteral("CPF            Nome                                         Data Nasc.  "
                         "Código"),
          true);
    linha(1, REGUA, true);
    g.Fonte(false);
    g.Linha += 2;
    int linhas = 0;
    for (int i = 0; i < r.TotalDependentes && i < r.Dependente.size(); ++i, ++linhas, ++g.Linha) {
        const str_Dependente& d = r.Dependente.at(i);
        g.NaLinha(g.Coluna(1), d.CPF);
        g.NaLinha(g.Z(15), d.Nome.left(40));
        g.NaLinha(g.Z(60), d.DataNascimento);
        g.NaLinha(g.Z(73), d.Codigo);
    }
    for (; linhas < 5; ++linhas, ++g.Linha) {
        g.NaLinha(g.Coluna(1), QString(14, u'_'));
        g.NaLinha(g.Z(15), QString(g.Anterior ? 43 : 44, u'_'));
        g.NaLinha(g.Z(60), QString(10, u'_'));
        g.NaLinha(g.Z(73), QString(3, u'_'));
    }
    linha(0, REGUA);

    titulo(1, QStringLiteral("ANOTAÇÕES / OBSERVAÇÕES"));
    linha(1, REGUA);
    const QString conjuge =
        r.Conjuge.CpfConjuge.isEmpty()
            ? QStringLiteral(" Informe o Nº do CPF do Cônjuge: _________________________")
            : QStringLiteral(" Informe o Nº do CPF do Cônjuge:  ") + r.Conjuge.CpfConjuge;
    linha(1, conjuge);
    linha(2, QStringLiteral(" Efetuou despesas próprias com instrução ? (S/N): [  ]"));
    linha(2,
          QStringLiteral(" Os bens do casal estão relacionados nesta declaração ? (S/N): [  ]"));
    linha(2, QStringLiteral(" Novo Endereço: "), true);
    linha(1, QStringLiteral(
                 "  Endereço: ________________________________________ Número: _________"));
    linha(2, QStringLiteral(
                 "  Complemento: ___________________________ Bairro: ___________________"));
    linha(2, QStringLiteral(
                 "  Cep: _______-___ Cidade:  ______________________________ Estado: ___"));
    linha(2, QStringLiteral("  Telefone: ________________________________________________"));
    linha(2, QStringLiteral("                              OBSERVAÇÕES "), true);
    g.Fonte(false);
    if (g.Anterior) {
        for (const QString& l :
             observacoes.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            ++g.Linha;
            g.NaLinha(g.Coluna(1), l);
        }
    } else {
        QString resto = observacoes;
        resto.remove(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        while (!resto.isEmpty()) {
            const QStringList partes = Quebrar(resto, 75);
            if (partes.isEmpty())
                break;
            ++g.Linha;
            g.NaLinha(g.Coluna(4), partes.first());
            resto = resto.mid(partes.first().size()).left(1000).trimmed();
        }
    }
    g.Rodape();
}

void Fontes(TGradeTexto& g, const QList<str_FontesPagadorasTitular>& fontes, int total,
            bool dependentes)
{
    if (dependentes) {
        g.Secao(
            QStringLiteral("FONTES PAGADORAS - DEPENDENTES"), 15,
            {REGUA,
             QStringLiteral("CNPJ/CPF               Razão Social                                  "
                            "         "),
             REGUA, QString()},
            15);
    } else {
        g.Secao(
            QStringLiteral("FONTES PAGADORAS TITULAR"), 18,
            {REGUA,
             QStringLiteral("CNPJ/CPF      Razão Social                                           "
                            "    "),
             REGUA},
            14);
    }
    const QString separador = dependentes ? QStringLiteral("  ") : QStringLiteral("   ");
    int impressas = 0;
    for (int i = 0; i < total && i < fontes.size(); ++i, ++impressas) {
        const str_FontesPagadorasTitular& f = fontes.at(i);
        g.NaLinha(g.Coluna(1), f.CNPJ + QStringLiteral("  ") + f.Nome);
        g.Linha += 2;
        g.NaLinha(g.Coluna(2), QStringLiteral("Rendimento..: ____________") + separador
                                   + QStringLiteral("Previdencia: ____________"));
        g.Linha += 2;
        g.NaLinha(g.Coluna(2), QStringLiteral("Imposto Pago: ____________") + separador
                                   + QStringLiteral("13º Salário: ____________"));
        g.Linha += 1;
        g.Verificar(59);
        g.NaLinha(g.Coluna(1), REGUA);
        g.Linha += 1;
    }
    for (; impressas < 7; ++impressas) {
        g.NaLinha(
            g.Coluna(1),
            QStringLiteral("____________________  __________________________________________ "));
        g.Linha += 2;
        g.NaLinha(
            g.Coluna(2),
            QStringLiteral("Rendimento..: _________________ Previdencia: _________________ "));
        g.Linha += 2;
        g.NaLinha(
            g.Coluna(2),
            QStringLiteral("Imposto Pago: _________________ 13º Salário: _________________ "));
        g.Linha += 1;
        g.NaLinha(g.Coluna(1), REGUA);
        g.Linha += 2;
    }
    g.Rodape();
}

void Pagamentos(TGradeTexto& g)
{
    g.Secao(QStringLiteral("PAGAMENTOS E DOAÇÕES"), 18,
            {REGUA,
             QStringLiteral(
                 "CNPJ/CPF      Nome do Beneficiário                                       "),
             REGUA},
            14);
    for (int i = 0; i < g.R.TotalPagamento && i < g.R.Pagamento.size(); ++i) {
        const str_Pagamento& p = g.R.Pagamento.at(i);
        g.NaLinha(g.Coluna(1), p.NIBenificiario + QStringLiteral("  ") + p.Nome);
        g.Linha += 2;
        g.NaLinha(g.Coluna(2), QStringLiteral("Valor Pago..: ") + Montante(p.ValorPago, 12)
                                   + QStringLiteral(" Redução....: ")
                                   + Montante(p.ValorDedutivel, 12));
        g.Linha += 1;
        g.Verificar(59);
        g.NaLinha(g.Coluna(1), REGUA);
        g.Linha += 1;
    }
    g.Rodape();
}

void Bens(TGradeTexto& g)
{
    g.Secao(QStringLiteral("RELAÇÃO DE BENS"), 18,
            {QStringLiteral("ATENÇÃO: Quando da inclusão de um novo bem informar: "),
             QStringLiteral("Descrição, Data de Aquisição e Valor em Reais."), QString(), REGUA,
             QStringLiteral("CÓD                    DESCRIÇÃO                      ") + g.B0
                 + QStringLiteral("             ") + g.B + QStringLiteral("   "),
             REGUA},
            17);
    const auto avancar = [&g](int n) {
        g.Linha += n;
        g.Verificar(60);
    };
    for (int i = 0; i < g.R.TotalBens && i < g.R.Bem.size(); ++i) {
        const str_Bem& b = g.R.Bem.at(i);
        g.NaLinha(g.Coluna(1), b.Codigo + QStringLiteral("  ") + b.Discriminacao.left(48));
        if (g.Proximo) {
            g.NaLinha(g.Z(54), Montante(b.ValorAnoAtual, 11));
            g.NaLinha(g.Z(67), QString(11, u'_'));
        } else {
            g.NaLinha(g.Z(54), Montante(b.ValorAnoAnterior, 11));
            g.NaLinha(g.Z(67), Montante(b.ValorAnoAtual, 11));
        }
        avancar(1);
        for (qsizetype p = 48; p < b.Discriminacao.size(); p += 48) {
            g.NaLinha(g.Coluna(1), QStringLiteral("    ") + b.Discriminacao.mid(p, 48));
            avancar(1);
        }
        avancar(2);
        const bool venda = g.Anterior || !CODIGOS_SEM_VENDA.contains(b.Codigo.trimmed());
        if (venda) {
            g.Linha += 1;
            g.NaLinha(g.Coluna(1),
                      QStringLiteral("    Data Venda: __/__/__ Valor(R$): _______________ "
                                     "CPF/CNPJ: ______________"));
            avancar(2);
            g.NaLinha(g.Coluna(1), QStringLiteral("    Nome do Comprador: "));
            g.Linha += 1;
        }
        g.Verificar(60);
        g.NaLinha(g.Coluna(1), REGUA);
        avancar(1);
    }
    g.Rodape();
}

void Dividas(TGradeTexto& g)
{
    g.Secao(QStringLiteral("RELAÇÃO DE DÍVIDAS E ÔNUS"), 14,
            {QStringLiteral("ATENÇÃO: Quando da inclusão de uma dívida ou ônus informar: "),
             QStringLiteral("Descrição, Data da Realização e Valor em Reais."), QString(), REGUA,
             QStringLiteral("CÓD                    DESCRIÇÃO                         ") + g.B0
                 + QStringLiteral("        ") + g.B + QStringLiteral("     "),
             REGUA},
            17);
    const auto avancar = [&g](int n) {
        g.Linha += n;
        g.Verificar(59);
    };
    for (int i = 0; i < g.R.TotalDivida && i < g.R.Divida.size(); ++i) {
        const str_Divida& d = g.R.Divida.at(i);
        const QString& testado = g.Proximo ? d.ValorAnoAtual : d.ValorAnoAnterior;
        if (!(ConverteString(testado) > Valor()))
            continue;
        g.NaLinha(g.Coluna(1), d.Codigo + QStringLiteral("    ") + d.Discriminacao.left(48));
        if (g.Proximo) {
            g.NaLinha(g.Z(54), Montante(d.ValorAnoAtual, 10));
            g.NaLinha(g.Z(67), QString(12, u'_'));
        } else {
            g.NaLinha(g.Z(54), Montante(d.ValorAnoAnterior, 10));
            g.NaLinha(g.Z(67), Montante(d.ValorAnoAtual, 10));
        }
        avancar(1);
        for (qsizetype p = 48; p < d.Discriminacao.size(); p += 48) {
            g.NaLinha(g.Coluna(1), QStringLiteral("      ") + d.Discriminacao.mid(p, 48));
            avancar(1);
        }
        avancar(2);
        g.NaLinha(g.Coluna(1), REGUA);
        avancar(1);
    }
    g.Rodape();
}

}   // namespace

Resultado<TPlanilhaImpressa> ImprimePlanilha(str_Declaracao& declaracao, const QString& cpf,
                                             const QString& nome, EExercicioPlanilha exercicio,
                                             const TOpcoesPlanilhaImpressa& opcoes,
                                             const TParametros& parametros, const QDate& hoje)
{
    TPlanilhaImpressa resultado;
    const QString anoCarta = exercicio == EExercicioPlanilha::Proximo    ? PROXIMO_EXERCICIO()
                             : exercicio == EExercicioPlanilha::Anterior ? ATUAL_ANOBASE()
                                                                         : ATUAL_EXERCICIO();
    if (cpf.isEmpty())
        return resultado;
    if (exercicio == EExercicioPlanilha::Anterior) {
        const ResultadoSimples lido = LeDeclaracaoAnoAnterior(declaracao, cpf, nome);
        if (!lido)
            return Resultado<TPlanilhaImpressa>::Falha(lido.Erro());
    } else {
        LeDeclaracao(declaracao, cpf, nome);
    }
    declaracao.CPF = cpf;
    declaracao.Nome = nome;

    const auto autorizacao = [&]() -> ResultadoSimples {
        if (!opcoes.Secoes.CartaAutorizacao)
            return {};
        const Resultado<TDestinoImpresso> carta =
            Modelo2CartaAutorizacao(declaracao, parametros, anoCarta, hoje);
        if (!carta)
            return ResultadoSimples::Falha(carta.Erro());
        resultado.Trabalhos.append(carta.Valor());
        return {};
    };
    if (opcoes.SomenteCartas) {
        const ResultadoSimples carta = autorizacao();
        LimpaDeclaracao(declaracao);
        if (!carta)
            return Resultado<TPlanilhaImpressa>::Falha(carta.Erro());
        return resultado;
    }

    const Resultado<QString> pasta = DiretorioGravacaoPDFs(cpf);
    if (!pasta)
        return Resultado<TPlanilhaImpressa>::Falha(pasta.Erro());
    const TImpressaoTrabalho trabalho(
        NOME_TRABALHO, JuntarCaminho({pasta.Valor(), NOME_TRABALHO + QLatin1Char(' ') + cpf
                                                         + QStringLiteral(".pdf")}));
    const TOpcoesPlanilha& s = opcoes.Secoes;
    const Resultado<TDestinoImpresso> impresso =
        trabalho.Executar([&](QPagedPaintDevice& dispositivo) -> ResultadoSimples {
            QPainter p;
            if (!p.begin(&dispositivo))
                return ResultadoSimples::Falha(
                    QStringLiteral("Não foi possível iniciar a impressão da planilha."));
            TGradeTexto g(dispositivo, p, declaracao, parametros, exercicio, hoje);
            if (s.Declarante)
                PrimeiraPagina(g, opcoes.Observacoes);
            if (s.FPTitular)
                Fontes(g, declaracao.FPTitular, declaracao.TotalFPTitular, false);
            if (s.FPDependente)
                Fontes(g, declaracao.FPDependente, declaracao.TotalFPDependente, true);
            if (s.Doacoes)
                Pagamentos(g);
            if (s.Bens)
                Bens(g);
            if (s.Dividas)
                Dividas(g);
            p.end();
            return {};
        });
    if (!impresso) {
        LimpaDeclaracao(declaracao);
        return Resultado<TPlanilhaImpressa>::Falha(impresso.Erro());
    }
    resultado.Trabalhos.append(impresso.Valor());
    const ResultadoSimples carta = autorizacao();
    LimpaDeclaracao(declaracao);
    if (!carta)
        return Resultado<TPlanilhaImpressa>::Falha(carta.Erro());
    return resultado;
}
