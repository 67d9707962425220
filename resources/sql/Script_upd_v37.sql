-- Upgrade of the yearly database: "36" to "37", banks rebuilt.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.

--! item: Principal
@Updatecamponome

--! item: Updatecamponome
CREATE TABLE Bancos_New (
    id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    Codigo CHAR (3) NOT NULL,
    Nome VARCHAR (50) NOT NULL
);
INSERT INTO Bancos_New (id, Codigo, Nome) SELECT id, Codigo, Nome FROM Bancos;
DROP TABLE Bancos;
ALTER TABLE Bancos_New RENAME TO Bancos;
