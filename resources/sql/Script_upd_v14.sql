-- Upgrade of the yearly database: "13" to "14", telemetry events.
-- Run by the step routine inside the step's transaction; a column or table that is
-- already there is skipped, any other failure undoes the whole step.
--! opcoes: Eventos

--! item: Principal
@AddTableTelemetria
@AddFieldsTelemetria

--! item: AddTableTelemetria
CREATE TABLE IF NOT EXISTS Telemetria (
    'IdTelemetria' INTEGER PRIMARY KEY AUTOINCREMENT,
    'Data' TEXT,
    'CodigoCliente' TEXT,
    'Identificador' TEXT,
    'Json' TEXT
);

--! item: AddFieldsTelemetria
ALTER TABLE Telemetria ADD COLUMN Enviado INTEGER DEFAULT 0;
ALTER TABLE Telemetria ADD COLUMN GuidSession STRING;
ALTER TABLE Telemetria ADD COLUMN Fixo INTEGER;
