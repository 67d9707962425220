#pragma once
// Reading, writing and checking the office's payment types: the duplicate rules of nickname,
// account and PIX key, the document, phone, e-mail and random-key checks, the list texts of
// the screens and the bank list kept beside them.

#include "TTiposPagto.h"

#include <billing/acesso/TClassDAO.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TTiposPagtoDAO : public TClassDAO
{
public:
    using TClassDAO::TClassDAO;

    // Inserts every column but the code, which the table gives and `o` receives.
    ResultadoSimples Inserir(TTiposPagto& o);
    // Rewrites the row of `o.FTipoPgId`; fails when there is none.
    ResultadoSimples Alterar(const TTiposPagto& o);
    ResultadoSimples Excluir(const TTiposPagto& o);
    // The row of `codigo`; empty texts and zero numbers when there is none.
    TTiposPagto GetRegistroPagto(int codigo);
    // Every payment type in the table's own order (the register's grid).
    Resultado<std::vector<TTiposPagto>> GetDadosTipoPagtos();
    // Combo items ordered by kind: "<code> - (<kind name>) <nickname>", after `sOpcDefault`
    // when it is not empty.
    Resultado<QStringList> PreencheCombobox(const QString& sOpcDefault);
    // Check-combo items ordered by kind: ("(<kind name>) <nickname>", kind name).
    Resultado<std::vector<std::pair<QString, QString>>> PreencheCheckCombobox();
    // "<code> - <nickname>" of the first type whose column `coluna` (Apelido, Conta, ChavePix
    // or Tipo) equals `valor`; empty when none.
    QString ListaInformacaoTipPagto(const QString& coluna, const QString& valor);

    // The duplicate checks: true when no type other than `iCodigo` (0 for a new one) holds the
    // same value; a search that fails fails with the database's text.
    Resultado<bool> ValidaApelido(const QString& sApelido, int iCodigo);
    Resultado<bool> ValidaConta(int iTipoConta, const QString& sConta, int iCodigo);
    Resultado<bool> ValidaPix(const QString& sPix, int iCodigo, int iTipo);
    Resultado<bool> ValidaTipo(int tipo, int iCodigo);
    // True when no fee record uses the type.
    Resultado<bool> ValidarExclusao(int iCodigo);
    // "<code> - <nickname>" of the type each duplicate check above collides with, found by the
    // same comparison; empty when none.
    QString InformacaoApelido(const QString& sApelido, int iCodigo);
    QString InformacaoPix(const QString& sPix, int iCodigo, int iTipo);
    QString InformacaoConta(int iTipoConta, const QString& sConta, int iCodigo);

    // The kind's name ("Pix" .. "Outros"); empty for any other number.
    static QString PegaTipo(int tipo);
    // ".", "-" and "/" removed: 11 characters checked as a CPF, 14 as a CNPJ.
    static bool ValidarCPFCNPJ(const QString& texto);
    static bool ValidarCNPJ(const QString& cnpj);
    static bool ValidarEmail(const QString& email);
    // The dialling code and number joined: 14 or 15 characters, each "+" or a digit.
    static bool ValidarNumeroCelular(const QString& numero);
    // A random key is a UUID: 8-4-4-4-12 hexadecimal digits.
    static bool ValidarNumeroPIX(const QString& chave);

    // Brings the bank list up to date (see TBancos).
    ResultadoSimples GerarArquivoBancos();
};
