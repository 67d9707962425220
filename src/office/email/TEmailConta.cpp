/*
 * Keeps an e-mail account in a .dat file of labelled lines, each enciphered on its own. One table,
 * Campos, ties each label to its field and drives the writing in Montar, the reading in
 * Interpretar and the comparison in Gravar. Caminho and Nome must be set before Ler or Gravar, as
 * they form the file's path. Gravar reads its own bytes back in memory before it touches the disk,
 * so an account that would not survive the trip is refused.
 */
#include "TEmailConta.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TExercicio.h>

#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QFile>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const QString CHAVE_PADRAO = QStringLiteral("KibZuqTelmarOsvind4682YadrelmWoxtJaf");
const QString ROTULO_SEM_CRIPTOGRAFIA = QStringLiteral("SMTP - Autenticação Sem Criptografia:");

// One line of the file: its label and how it reaches the field.
struct Campo
{
    // Each row fills exactly one of `texto` and `marca`. The users test `texto` and otherwise call
    // `marca` unchecked, so a row with neither would throw.
    QString rotulo;
    std::function<QString*(TEmailConta&)> texto;   // text fields
    std::function<bool*(TEmailConta&)> marca;      // flags
    bool escrito = true;                           // false: read only, never written
};

// The order of the rows is the order of the lines written. No label may be the start of another,
// because Interpretar does not stop at the first match; the closing colon is what separates "SMTP
// - Requer Autenticação:" from its POP3 variant.
const std::vector<Campo>& Campos()
{
    using C = TEmailConta;
    static const std::vector<Campo> campos = {
        {QStringLiteral("Nome:"), [](C& c) { return &c.Nome; }, {}},
        {QStringLiteral("SenhaArquivo:"), [](C& c) { return &c.SenhaArquivo; }, {}},
        {QStringLiteral("Provedor:"), [](C& c) { return &c.Provedor; }, {}},
        {QStringLiteral("Endereco:"), [](C& c) { return &c.Endereco; }, {}},
        {QStringLiteral("POP3 - Servidor:"), [](C& c) { return &c.ServidorPOP.Servidor; }, {}},
        {QStringLiteral("POP3 - Usuario:"), [](C& c) { return &c.ServidorPOP.Usuario; }, {}},
        {QStringLiteral("POP3 - Senha:"), [](C& c) { return &c.ServidorPOP.Senha; }, {}},
        {QStringLiteral("POP3 - Porta:"), [](C& c) { return &c.ServidorPOP.Porta; }, {}},
        {QStringLiteral("POP3 - SSL Ativo:"), {}, [](C& c) { return &c.ServidorPOP.SSLAtivo; }},
        {QStringLiteral("POP3 - Requer Autenticação:"),
         {},
         [](C& c) { return &c.ServidorPOP.RequerAutenticacao; }},
        {QStringLiteral("POP3 - Usar SPA:"), {}, [](C& c) { return &c.ServidorPOP.UsarSPA; }},
        {QStringLiteral("POP3 - Lembrar Senha:"),
         {},
         [](C& c) { return &c.ServidorPOP.LembrarSenha; }},
        {QStringLiteral("SMTP - Servidor:"), [](C& c) { return &c.ServidorSMTP.Servidor; }, {}},
        {QStringLiteral("SMTP - Usuario:"), [](C& c) { return &c.ServidorSMTP.Usuario; }, {}},
        {QStringLiteral("SMTP - Senha:"), [](C& c) { return &c.ServidorSMTP.Senha; }, {}},
        {QStringLiteral("SMTP - Porta:"), [](C& c) { return &c.ServidorSMTP.Porta; }, {}},
        {QStringLiteral("SMTP - SSL Ativo:"), {}, [](C& c) { return &c.ServidorSMTP.SSLAtivo; }},
        // "TSL", as the files have always spelled it.
        {QStringLiteral("SMTP - TSL Ativo:"), {}, [](C& c) { return &c.ServidorSMTP.TLSAtivo; }},
        {QStringLiteral("SMTP - Requer Autenticação:"),
         {},
         [](C& c) { return &c.ServidorSMTP.RequerAutenticacao; }},
        {QStringLiteral("SMTP - Usar SPA:"), {}, [](C& c) { return &c.ServidorSMTP.UsarSPA; }},
        {QStringLiteral("SMTP - Lembrar Senha:"),
         {},
         [](C& c) { return &c.ServidorSMTP.LembrarSenha; }},
        {QStringLiteral("SMTP - Requer Autenticação POP3:"),
         {},
         [](C& c) { return &c.ServidorSMTP.RequerLoginPOP3; }},
        {QStringLiteral("Lembrar Senha:"), {}, [](C& c) { return &c.LembrarSenha; }},
        {QStringLiteral("Usar SPA:"), {}, [](C& c) { return &c.UsarSPA; }},
        {QStringLiteral("Conta Nome:"), [](C& c) { return &c.ContaNome; }, {}},
        {QStringLiteral("Organização:"), [](C& c) { return &c.Organizacao; }, {}},
        {QStringLiteral("Email de Resposta:"), [](C& c) { return &c.EmailResposta; }, {}},
        {QStringLiteral("POP3 - TLS Ativo:"),
         {},
         [](C& c) { return &c.ServidorPOP.TLSAtivo; },
         false},
        {ROTULO_SEM_CRIPTOGRAFIA,
         {},
         [](C& c) { return &c.ServidorSMTP.AutenticacaoSemCriptografia; },
         false},
    };
    return campos;
}

QString Marca(bool b)
{
    return b ? QStringLiteral("Sim") : QStringLiteral("Não");
}

bool TemRotulo(const QString& linha)
{
    for (const Campo& c : Campos())
        if (linha.startsWith(c.rotulo))
            return true;
    return false;
}

// Shifts each byte by the key byte at its position, modulo 256, with `sinal` 1 to encipher and -1
// to decipher. Adding 256 keeps the sum from going negative: byte 250 with key byte 10 becomes 4,
// and 4 less 10 gives 250 again. The key restarts on each call, so a line must be passed whole and
// from its first byte.
QByteArray Aplicar(const QByteArray& linha, int sinal)
{
    const QByteArray chave = CodificarCp1252(TEmailConta::Chave());
    QByteArray saida = linha;
    // An empty key would make the remainder below divide by zero; the line then passes unchanged.
    if (chave.isEmpty())
        return saida;
    for (qsizetype i = 0; i < saida.size(); ++i) {
        const int k = static_cast<unsigned char>(chave.at(i % chave.size()));
        const int b = static_cast<unsigned char>(saida.at(i));
        saida[i] = static_cast<char>((b + sinal * k + 256) & 0xFF);
    }
    return saida;
}

// What a value becomes after a trip through the file.
QString Normal(const QString& v)
{
    // Must mirror the decoding and trimming of Interpretar, or Gravar would refuse values that
    // merely have blanks around them.
    return DecodificarCp1252(CodificarCp1252(v)).trimmed();
}

}   // namespace

// The machine's setting wins unless it is missing or empty. A file is readable only under the key
// it was written with, so changing the setting makes the existing account files unreadable.
QString TEmailConta::Chave()
{
    const auto v = ConfiguracoesMaquina().Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\Email"),
                                              QStringLiteral("ChaveArquivoConta"));
    return v && !v->isEmpty() ? *v : CHAVE_PADRAO;
}

QByteArray TEmailConta::Cifrar(const QByteArray& linha)
{
    return Aplicar(linha, 1);
}

QByteArray TEmailConta::Decifrar(const QByteArray& linha)
{
    return Aplicar(linha, -1);
}

QString TEmailConta::Arquivo() const
{
    // Joins the parts without checking them; Ler and Gravar call NomeValido first so that the name
    // cannot lead out of the folder.
    return Caminho + u'/' + Nome + QStringLiteral(".dat");
}

bool TEmailConta::NomeValido(const QString& nome)
{
    if (nome.trimmed().isEmpty() || nome.contains(QStringLiteral("..")))
        return false;
    for (QChar c : nome)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    return true;
}

QByteArray TEmailConta::Montar() const
{
    QByteArray saida;
    // The accessors of Campo take a non-const account, which this const method cannot offer of
    // itself.
    TEmailConta copia = *this;
    for (const Campo& c : Campos()) {
        QString linha;
        if (!c.escrito) {
            // Of the rows not normally written, only this one goes out, and only when it is on. An
            // account without the option gets no such line.
            if (c.rotulo != ROTULO_SEM_CRIPTOGRAFIA || !ServidorSMTP.AutenticacaoSemCriptografia)
                continue;
            linha = c.rotulo + QStringLiteral(" Sim");
        } else {
            linha = c.rotulo + u' ' + (c.texto ? *c.texto(copia) : Marca(*c.marca(copia)));
        }
        // The line end is added after enciphering and stays in clear, as Interpretar looks for it
        // before deciphering.
        saida += Cifrar(CodificarCp1252(linha)) + "\r\n";
    }
    return saida;
}

void TEmailConta::Interpretar(const QByteArray& bytes)
{
    // Lines end at CR LF pairs only. An enciphered byte may itself be CR or LF, and a CR LF pair
    // inside a line splits it: a piece that deciphers to no known label belongs to the line
    // before it.
    QList<QByteArray> pecas;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = bytes.indexOf("\r\n", inicio);
        // A last line without CR LF runs to the end of the bytes. When the file does end in CR LF
        // the loop stops there, with no empty piece added.
        if (fim < 0)
            fim = bytes.size();
        pecas << bytes.mid(inicio, fim - inicio);
        inicio = fim + 2;
    }
    QList<QByteArray> linhas;
    for (const QByteArray& p : std::as_const(pecas)) {
        // The CR LF goes back in because it was part of the enciphered text: without those two
        // bytes the rest of the line would meet the wrong key positions. The first piece is kept
        // even without a label, having no line before it to join.
        if (!linhas.isEmpty() && !TemRotulo(DecodificarCp1252(Decifrar(p))))
            linhas.last() += "\r\n" + p;
        else
            linhas << p;
    }
    for (const QByteArray& l : std::as_const(linhas)) {
        const QString texto = DecodificarCp1252(Decifrar(l));
        // A field whose line is absent keeps the value it had, and of two lines with the same
        // label the later one wins. A flag is on only for exactly "Sim"; any other text turns it
        // off.
        for (const Campo& c : Campos()) {
            if (!texto.startsWith(c.rotulo))
                continue;
            const QString valor = texto.mid(c.rotulo.size()).trimmed();
            if (c.texto)
                *c.texto(*this) = valor;
            else
                *c.marca(*this) = valor == QStringLiteral("Sim");
        }
    }
}

ResultadoSimples TEmailConta::Ler()
{
    if (!NomeValido(Nome))
        return ResultadoSimples::Falha(
            QStringLiteral("Nome de conta de e-mail inválido: \"%1\".").arg(Nome));
    QFile f(Arquivo());
    if (!f.open(QIODevice::ReadOnly)) {
        const QString msg = QStringLiteral("Não foi possível ler a conta de e-mail \"%1\": %2.")
                                .arg(Arquivo(), f.errorString());
        RegistrarLog(QStringLiteral("TEmailConta"), QStringLiteral("Ler"), msg);
        return ResultadoSimples::Falha(msg);
    }
    Interpretar(f.readAll());
    return {};
}

ResultadoSimples TEmailConta::Gravar() const
{
    if (!NomeValido(Nome))
        return ResultadoSimples::Falha(
            QStringLiteral("Nome de conta de e-mail inválido: \"%1\".").arg(Nome));
    const QByteArray bytes = Montar();

    // Everything must come back as given (less the blanks around values and the characters
    // Windows-1252 lacks, as the file has always kept them).
    TEmailConta lida;
    // Catches, for one, a value whose enciphered bytes hold a CR LF followed by bytes that happen
    // to decipher to a label: Interpretar would cut the line there. The refusal comes before the
    // write, so the file on disk is untouched.
    lida.Interpretar(bytes);
    TEmailConta esperada = *this;
    for (const Campo& c : Campos()) {
        bool igual = true;
        if (c.texto)
            igual = *c.texto(lida) == Normal(*c.texto(esperada));
        else if (c.escrito || c.rotulo == ROTULO_SEM_CRIPTOGRAFIA)
            igual = *c.marca(lida) == *c.marca(esperada);
        if (!igual) {
            QString campo = c.rotulo;
            // Drops the label's colon for the message.
            campo.chop(1);
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível gravar a conta de e-mail: o campo \"%1\" não "
                               "seria lido de volta como foi informado.")
                    .arg(campo));
        }
    }
    const ResultadoSimples gravacao =
        GravarArquivoAtomico(Arquivo(), bytes, AcessoArquivo::SomenteDono);
    if (!gravacao) {
        RegistrarLog(QStringLiteral("TEmailConta"), QStringLiteral("Gravar"), gravacao.Erro());
        return ResultadoSimples::Falha(gravacao.Erro());
    }
    return {};
}

QString TEmailConta::PrimeiraConta(const TExercicio& exercicio)
{
    QStringList nomes =
        ListarComCuringa(exercicio.Pasta() + QStringLiteral("/Email"), QStringLiteral("*.dat"));
    // Ignoring case alone would leave "abc" and "ABC" tied and their order to chance. The exact
    // comparison settles ties, so the same files give the same first account whatever order the
    // folder lists them in.
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    if (nomes.isEmpty())
        return EMPRESA();
    // Removes the four characters of ".dat", leaving the name as the Nome field expects it.
    return nomes.first().chopped(4);
}
