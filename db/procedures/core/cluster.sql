DELIMITER $$
-- The node a cluster's workstations write through (vel_clusterescritor); see Connection::open.

-- This node's client address as the group lists it: the one it was given when the list holds it,
-- else its own place in the list (a node left to find its own address is listed under the one it
-- found). '' off a cluster.
CREATE OR REPLACE FUNCTION fnClusterNodoPropio()
  RETURNS VARCHAR(255) CHARACTER SET ascii COLLATE ascii_bin
  READS SQL DATA
BEGIN
  DECLARE vLista, vPropia TEXT CHARACTER SET ascii DEFAULT '';
  DECLARE vIndice INT;
  IF NOT IFNULL(@@wsrep_on, 0) THEN RETURN ''; END IF;
  SELECT IFNULL(MAX(IF(VARIABLE_NAME = 'WSREP_INCOMING_ADDRESSES', VARIABLE_VALUE, NULL)), ''),
         MAX(IF(VARIABLE_NAME = 'WSREP_LOCAL_INDEX', CAST(VARIABLE_VALUE AS SIGNED), NULL))
    INTO vLista, vIndice
    FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN ('WSREP_INCOMING_ADDRESSES', 'WSREP_LOCAL_INDEX');
  SET vPropia = TRIM(@@wsrep_node_incoming_address);
  IF FIND_IN_SET(vPropia, REPLACE(vLista, ' ', '')) = 0 THEN
    SET vPropia = IF(vIndice IS NULL OR vIndice < 0 OR vIndice >= 1 + CHAR_LENGTH(vLista) - CHAR_LENGTH(REPLACE(vLista, ',', '')), '',
                     TRIM(SUBSTRING_INDEX(SUBSTRING_INDEX(vLista, ',', vIndice + 1), ',', -1)));
  END IF;
  RETURN vPropia;
END$$

-- The client address of the node the workstations write through; '' when none is named yet.
CREATE OR REPLACE PROCEDURE getClusterEscritor()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL((SELECT cesDireccion FROM vel_clusterescritor WHERE cesId = 1), '') AS Direccion;
END$$

-- Names the node the session is on as the one the workstations write through, in place of
-- pAnterior (the node the caller found gone from the group or out of step; '' when none was
-- named): only while the row still names pAnterior (or none), and only for a node in step
-- (Synced) that the group lists. Answers the node named afterwards: the caller's, or the one
-- another session named first, which every session then follows.
CREATE OR REPLACE PROCEDURE setClusterEscritor(IN pAnterior VARCHAR(255) CHARACTER SET ascii COLLATE ascii_bin)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia VARCHAR(255) CHARACTER SET ascii COLLATE ascii_bin DEFAULT fnClusterNodoPropio();
  DECLARE vEstado VARCHAR(16);
  SELECT MAX(VARIABLE_VALUE) INTO vEstado FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'WSREP_LOCAL_STATE';
  IF vPropia <> '' AND vEstado = '4' THEN
    INSERT INTO vel_clusterescritor (cesId, cesDireccion, cesDesde) VALUES (1, vPropia, NOW())
      ON DUPLICATE KEY UPDATE cesDesde = IF(cesDireccion = IFNULL(pAnterior, ''), VALUES(cesDesde), cesDesde),
                              cesDireccion = IF(cesDireccion = IFNULL(pAnterior, ''), VALUES(cesDireccion), cesDireccion);
  END IF;
  SELECT IFNULL((SELECT cesDireccion FROM vel_clusterescritor WHERE cesId = 1), '') AS Direccion;
END$$
DELIMITER ;
