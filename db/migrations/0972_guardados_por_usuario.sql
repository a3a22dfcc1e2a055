-- The old save keys are removed per login (each workstation its own), so that removing them never
-- holds up another workstation's save.
ALTER TABLE vel_guardados DROP KEY ix_gda_fecha, ADD KEY ix_gda_login_fecha (gdaLogin, gdaFecha);
