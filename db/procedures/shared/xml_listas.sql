DELIMITER $$
-- Reading the XML list texts that the program sends: a root element holding one element per row
-- (`<ROOT><File a="1" b="x"/>...</ROOT>`), each value an attribute or, in a few texts, a child
-- element holding character data or one CDATA section. Every value is escaped by the writers, so
-- a row can be cut out of the text with LOCATE/SUBSTRING once, and each value is then read with
-- ExtractValue on that small fragment (reading the whole text for every value is far slower).
--
-- Typical use in a procedure:
--   CALL setXmlFilas('lineas', pXml, 'File');
--   INSERT INTO ... SELECT fnXmlEntero(xfXml, 'ProdID'), fnXmlDecimal(xfXml, 'Cantidad'), ...
--     FROM tmpXmlFilas WHERE xfLista = 'lineas' ORDER BY xfNro;

-- Undoes the escaping of the list writers: the five named entities and numeric character
-- references. "&amp;" goes last so that "&amp;lt;" gives "&lt;" and not "<".
CREATE OR REPLACE FUNCTION fnXmlDesescapar(pTexto LONGTEXT) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vTexto LONGTEXT;
  DECLARE vIni INT;
  DECLARE vFin INT;
  DECLARE vRef VARCHAR(16);
  DECLARE vCodigo BIGINT;
  IF pTexto IS NULL OR LOCATE('&', pTexto) = 0 THEN
    RETURN pTexto;
  END IF;
  SET vTexto = REPLACE(REPLACE(REPLACE(REPLACE(pTexto, '&lt;', '<'), '&gt;', '>'), '&quot;', '"'), '&apos;', '''');
  SET vIni = LOCATE('&#', vTexto);
  WHILE vIni > 0 DO
    SET vFin = LOCATE(';', vTexto, vIni);
    SET vCodigo = NULL;
    IF vFin > vIni + 2 AND vFin - vIni <= 10 THEN
      SET vRef = SUBSTRING(vTexto, vIni + 2, vFin - vIni - 2);
      IF vRef REGEXP '^[0-9]+$' THEN
        SET vCodigo = CAST(vRef AS UNSIGNED);
      ELSEIF vRef REGEXP '^[xX][0-9A-Fa-f]+$' THEN
        SET vCodigo = CONV(SUBSTRING(vRef, 2), 16, 10);
      END IF;
    END IF;
    IF vCodigo BETWEEN 1 AND 1114111 THEN
      SET vTexto = INSERT(vTexto, vIni, vFin - vIni + 1, CONVERT(CHAR(vCodigo USING utf32) USING utf8mb4));
      SET vIni = LOCATE('&#', vTexto, vIni + 1);
    ELSE
      SET vIni = LOCATE('&#', vTexto, vIni + 2);
    END IF;
  END WHILE;
  RETURN REPLACE(vTexto, '&amp;', '&');
END$$

-- Byte position of the next row element named pElemento at or after byte pDesde of pXml
-- (a binary copy of the text, so that positions are bytes and LOCATE does not re-walk
-- multi-byte characters); 0 when there is none. "<File" must be followed by a blank, "/" or
-- ">", so that "<Files" is not taken for "<File".
CREATE OR REPLACE FUNCTION fnXmlInicioFila(pXml LONGBLOB, pElemento VARCHAR(64), pDesde BIGINT) RETURNS BIGINT
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vAbre VARBINARY(70) DEFAULT CONVERT(CONCAT('<', pElemento) USING binary);
  DECLARE vPos BIGINT DEFAULT LOCATE(vAbre, pXml, GREATEST(pDesde, 1));
  DECLARE vSig VARBINARY(1);
  WHILE vPos > 0 DO
    SET vSig = SUBSTRING(pXml, vPos + LENGTH(vAbre), 1);
    IF vSig IN (' ', '/', '>', '\t', '\r', '\n') THEN
      RETURN vPos;
    END IF;
    SET vPos = LOCATE(vAbre, pXml, vPos + 1);
  END WHILE;
  RETURN 0;
END$$

-- Byte position just past the end of the row element that starts at byte pInicio: past "/>"
-- for an element without children, past its closing tag otherwise. Quoted attribute values are
-- skipped whole, so a ">" inside one does not end the start tag. Signals an error when the
-- element is not closed.
CREATE OR REPLACE FUNCTION fnXmlFinFila(pXml LONGBLOB, pElemento VARCHAR(64), pInicio BIGINT) RETURNS BIGINT
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vPos BIGINT DEFAULT pInicio + 1;
  DECLARE vCar VARBINARY(1);
  DECLARE vCierre BIGINT;
  LOOP
    SET vCar = SUBSTRING(pXml, vPos, 1);
    IF vCar = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Texto XML mal formado: fila sin cerrar';
    ELSEIF vCar IN ('"', '''') THEN
      SET vCierre = LOCATE(vCar, pXml, vPos + 1);
      IF vCierre = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Texto XML mal formado: valor sin cerrar';
      END IF;
      SET vPos = vCierre + 1;
    ELSEIF vCar = '>' THEN
      IF SUBSTRING(pXml, vPos - 1, 1) = '/' THEN
        RETURN vPos + 1;
      END IF;
      SET vCierre = LOCATE(CONVERT(CONCAT('</', pElemento, '>') USING binary), pXml, vPos + 1);
      IF vCierre = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Texto XML mal formado: fila sin cerrar';
      END IF;
      RETURN vCierre + LENGTH(pElemento) + 3;
    ELSE
      SET vPos = vPos + 1;
    END IF;
  END LOOP;
END$$

-- Number of row elements named pElemento in the text (0 for NULL, "" or "<ROOT></ROOT>").
CREATE OR REPLACE FUNCTION fnXmlCantFilas(pXml LONGTEXT, pElemento VARCHAR(64)) RETURNS INT
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vXml LONGBLOB DEFAULT CONVERT(IFNULL(pXml, '') USING binary);
  DECLARE vPos BIGINT DEFAULT fnXmlInicioFila(vXml, pElemento, 1);
  DECLARE vCant INT DEFAULT 0;
  WHILE vPos > 0 DO
    SET vCant = vCant + 1;
    SET vPos = fnXmlInicioFila(vXml, pElemento, fnXmlFinFila(vXml, pElemento, vPos));
  END WHILE;
  RETURN vCant;
END$$

-- The pN-th row element (counted from 1) named pElemento, as an XML fragment; NULL when the
-- text has fewer rows. Walks from the start: to read every row use setXmlFilas.
CREATE OR REPLACE FUNCTION fnXmlFila(pXml LONGTEXT, pElemento VARCHAR(64), pN INT) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vXml LONGBLOB DEFAULT CONVERT(IFNULL(pXml, '') USING binary);
  DECLARE vPos BIGINT DEFAULT fnXmlInicioFila(vXml, pElemento, 1);
  DECLARE vFin BIGINT;
  DECLARE vN INT DEFAULT 1;
  IF pN IS NULL OR pN < 1 THEN
    RETURN NULL;
  END IF;
  WHILE vPos > 0 DO
    SET vFin = fnXmlFinFila(vXml, pElemento, vPos);
    IF vN = pN THEN
      RETURN CONVERT(SUBSTRING(vXml, vPos, vFin - vPos) USING utf8mb4);
    END IF;
    SET vN = vN + 1;
    SET vPos = fnXmlInicioFila(vXml, pElemento, vFin);
  END WHILE;
  RETURN NULL;
END$$

-- Byte position just past the end of the row element starting at byte pInicio of the piece
-- pTrozo, as fnXmlFinFila reads it; 0 when the row does not end inside the piece (the caller
-- then reads a piece that starts at the row). It jumps from quote to quote and to the tag's end
-- instead of walking every byte.
CREATE OR REPLACE FUNCTION fnXmlFinFilaEnTrozo(pTrozo LONGBLOB, pElemento VARCHAR(64), pInicio BIGINT) RETURNS BIGINT
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vPos BIGINT DEFAULT pInicio + 1;
  DECLARE vDoble, vSimple, vMayor, vCierre BIGINT DEFAULT 0;
  LOOP
    IF vDoble >= 0 AND vDoble < vPos THEN
      SET vDoble = LOCATE('"', pTrozo, vPos);
      IF vDoble = 0 THEN SET vDoble = -1; END IF;
    END IF;
    IF vSimple >= 0 AND vSimple < vPos THEN
      SET vSimple = LOCATE('''', pTrozo, vPos);
      IF vSimple = 0 THEN SET vSimple = -1; END IF;
    END IF;
    IF vMayor < vPos THEN
      SET vMayor = LOCATE('>', pTrozo, vPos);
      IF vMayor = 0 THEN
        RETURN 0;
      END IF;
    END IF;
    IF vDoble > 0 AND vDoble < vMayor AND (vSimple < 0 OR vDoble < vSimple) THEN
      SET vCierre = LOCATE('"', pTrozo, vDoble + 1);
      IF vCierre = 0 THEN RETURN 0; END IF;
      SET vPos = vCierre + 1;
    ELSEIF vSimple > 0 AND vSimple < vMayor THEN
      SET vCierre = LOCATE('''', pTrozo, vSimple + 1);
      IF vCierre = 0 THEN RETURN 0; END IF;
      SET vPos = vCierre + 1;
    ELSE
      IF SUBSTRING(pTrozo, vMayor - 1, 1) = '/' THEN
        RETURN vMayor + 1;
      END IF;
      SET vCierre = LOCATE(CONVERT(CONCAT('</', pElemento, '>') USING binary), pTrozo, vMayor + 1);
      IF vCierre = 0 THEN
        RETURN 0;
      END IF;
      RETURN vCierre + LENGTH(pElemento) + 3;
    END IF;
  END LOOP;
END$$

-- Cuts every row element named pElemento out of pXml, in one pass, into the session's temporary
-- table tmpXmlFilas under the name pLista (xfNro counts the rows from 1, xfXml holds the
-- fragment). Earlier rows of the same list are replaced; other lists are kept, so a procedure can
-- hold its lines, taxes and instalments at once under three names. The text is walked in pieces
-- of about 16 KB, each starting at a row, so that no step copies the whole text: hundreds of
-- lines with nested children are cut in milliseconds.
CREATE OR REPLACE PROCEDURE setXmlFilas(IN pLista VARCHAR(64), IN pXml LONGTEXT, IN pElemento VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vXml LONGBLOB DEFAULT CONVERT(IFNULL(pXml, '') USING binary);
  DECLARE vLargo BIGINT DEFAULT LENGTH(vXml);
  DECLARE vDesde BIGINT DEFAULT 1;
  DECLARE vTam BIGINT DEFAULT 16384;
  DECLARE vTrozo LONGBLOB;
  DECLARE vPos, vFin, vSig BIGINT;
  DECLARE vUltimo TINYINT;
  DECLARE vN INT DEFAULT 0;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpXmlFilas (
    xfLista VARCHAR(64) NOT NULL,
    xfNro   INT NOT NULL,
    xfXml   MEDIUMTEXT CHARACTER SET utf8mb4 NOT NULL,
    PRIMARY KEY (xfLista, xfNro)
  ) ENGINE=InnoDB;
  DELETE FROM tmpXmlFilas WHERE xfLista = pLista;
  WHILE vDesde <= vLargo DO
    SET vTrozo = SUBSTRING(vXml, vDesde, vTam);
    SET vUltimo = vDesde + vTam > vLargo;
    -- Where the next piece starts when this one holds no whole row: a little before its end, so
    -- that a start tag it cut is read whole there.
    SET vSig = IF(vUltimo, vLargo + 1, vDesde + vTam - 80);
    SET vPos = fnXmlInicioFila(vTrozo, pElemento, 1);
    WHILE vPos > 0 DO
      SET vFin = fnXmlFinFilaEnTrozo(vTrozo, pElemento, vPos);
      IF vFin = 0 THEN
        IF vUltimo THEN
          SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Texto XML mal formado: fila sin cerrar';
        END IF;
        IF vPos = 1 THEN
          -- A row longer than the piece: read a larger piece from it.
          SET vTam = vTam * 2;
        END IF;
        SET vSig = vDesde + vPos - 1, vPos = 0;
      ELSE
        SET vN = vN + 1;
        INSERT INTO tmpXmlFilas (xfLista, xfNro, xfXml)
          VALUES (pLista, vN, CONVERT(SUBSTRING(vTrozo, vPos, vFin - vPos) USING utf8mb4));
        SET vSig = IF(vUltimo, vLargo + 1, vDesde + vFin - 1);
        SET vPos = fnXmlInicioFila(vTrozo, pElemento, vFin);
      END IF;
    END WHILE;
    SET vDesde = vSig;
  END WHILE;
END$$

-- As setXmlFilas, for texts whose rows are elements without children ("<File a="1" />"), as the
-- list writers produce them: every value is escaped, so a row ends at the first "/>". The text
-- is walked in pieces of about 16 KB that end at a row's end, so that no step copies the whole
-- text: ten thousand rows are cut in well under a second.
CREATE OR REPLACE PROCEDURE setXmlFilasPlanas(IN pLista VARCHAR(64), IN pXml LONGTEXT, IN pElemento VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vXml LONGBLOB DEFAULT CONVERT(IFNULL(pXml, '') USING binary);
  DECLARE vLargo BIGINT DEFAULT LENGTH(vXml);
  DECLARE vAbre VARBINARY(70) DEFAULT CONVERT(CONCAT('<', pElemento, ' ') USING binary);
  DECLARE vCierre VARBINARY(2) DEFAULT CONVERT('/>' USING binary);
  DECLARE vDesde BIGINT DEFAULT 1;
  DECLARE vCorte, vPos, vFin BIGINT;
  DECLARE vTrozo MEDIUMBLOB;
  DECLARE vN INT DEFAULT 0;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpXmlFilas (
    xfLista VARCHAR(64) NOT NULL,
    xfNro   INT NOT NULL,
    xfXml   MEDIUMTEXT CHARACTER SET utf8mb4 NOT NULL,
    PRIMARY KEY (xfLista, xfNro)
  ) ENGINE=InnoDB;
  DELETE FROM tmpXmlFilas WHERE xfLista = pLista;
  WHILE vDesde <= vLargo DO
    SET vCorte = LOCATE(vCierre, vXml, vDesde + 16000);
    SET vCorte = IF(vCorte = 0, vLargo, vCorte + 1);
    SET vTrozo = SUBSTRING(vXml, vDesde, vCorte - vDesde + 1);
    SET vPos = LOCATE(vAbre, vTrozo);
    WHILE vPos > 0 DO
      SET vFin = LOCATE(vCierre, vTrozo, vPos);
      IF vFin = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Texto XML mal formado: fila sin cerrar';
      END IF;
      SET vN = vN + 1;
      INSERT INTO tmpXmlFilas (xfLista, xfNro, xfXml)
        VALUES (pLista, vN, CONVERT(SUBSTRING(vTrozo, vPos, vFin + 2 - vPos) USING utf8mb4));
      SET vPos = LOCATE(vAbre, vTrozo, vFin + 2);
    END WHILE;
    SET vDesde = vCorte + 1;
  END WHILE;
END$$

-- The rows named pElemento of a text whose rows hold only child elements with one CDATA section
-- each (`<ROOT><File><A><![CDATA[1]]></A><B><![CDATA[x]]></B></File>...</ROOT>`, how the invoice
-- line lists are written), as a JSON array with one object per row and each child's contents
-- under its name: `[{"A":"1","B":"x"},...]`. JSON_TABLE then reads every value of hundreds of
-- rows in one statement, where ExtractValue parses a row once per value. The values are those
-- fnXmlTexto gives (CDATA contents as they stand; when a row repeats a child, the first one).
-- NULL when the text has any other form: no rows, attributes, escaped text, whitespace between
-- tags, a name other than letters, digits and "_", a row without children, a value holding a
-- control character, "<![CDATA[" or a split section. The caller then reads it with setXmlFilas
-- and fnXmlTexto. The text is handled as bytes: PCRE on a binary string is linear, on utf8mb4
-- it is not.
CREATE OR REPLACE FUNCTION fnXmlFilasJson(pXml LONGTEXT, pElemento VARCHAR(64)) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vXml LONGBLOB DEFAULT CONVERT(IFNULL(pXml, '') USING binary);
  DECLARE vNombre VARCHAR(40) DEFAULT '[A-Za-z_][A-Za-z0-9_]*';
  DECLARE vRaiz INT;
  IF pElemento IS NULL OR pElemento NOT REGEXP '^[A-Za-z_][A-Za-z0-9_]*$' THEN
    RETURN NULL;
  END IF;
  -- Shape: root, then rows, each a run of <Name><![CDATA[...]]></Name>; inside a section no
  -- control character and no "<![CDATA[", so that "<![CDATA[" and "]]>" only mark sections.
  IF NOT vXml REGEXP CONCAT('^<(', vNombre, ')>(?:<', pElemento, '>(?:<(', vNombre, ')><!\\[CDATA\\[',
                            '(?:[^\\]<\\x00-\\x1f]|\\](?!\\]>)|<(?!!\\[CDATA\\[))*+\\]\\]></\\2>)++</', pElemento, '>)++</\\1>$') THEN
    RETURN NULL;
  END IF;
  SET vRaiz = LOCATE('>', vXml);
  SET vXml = SUBSTRING(vXml, vRaiz + 1, LENGTH(vXml) - 2 * vRaiz - 1);
  -- Quotes and backslashes of the values escaped (the tags hold none); then each row's end,
  -- its start with its first child, every other child's start and end. A pattern that holds a
  -- section mark cannot match inside a value.
  SET vXml = REGEXP_REPLACE(vXml, '[\\\\"]', '\\\\\\0');
  SET vXml = REGEXP_REPLACE(vXml, CONCAT('\\]\\]></', vNombre, '></', pElemento, '>'), '"}');
  SET vXml = REGEXP_REPLACE(vXml, CONCAT('<', pElemento, '><(', vNombre, ')><!\\[CDATA\\['), '{"\\1":"');
  SET vXml = REGEXP_REPLACE(vXml, CONCAT('<(', vNombre, ')><!\\[CDATA\\['), '"\\1":"');
  SET vXml = REGEXP_REPLACE(vXml, CONCAT('\\]\\]></', vNombre, '>'), '",');
  -- Between rows: '"}{"' cannot come from a value, whose quotes are now preceded by "\". (REPLACE
  -- moves the rest of the text at each change of length; REGEXP_REPLACE on bytes does not.)
  RETURN CONVERT(CONCAT('[', REGEXP_REPLACE(vXml, '"}{"', '"},{"'), ']') USING utf8mb4);
END$$

-- The rows named pElemento of a text whose rows are elements with attributes only, each value
-- in double quotes without a reference or a control character (`<ROOT><File  a="1" b="x"/>...
-- </ROOT>`, how the program's list writers write their short lists), as a JSON array with one
-- object per row and each attribute under its name: `[{"a":"1","b":"x"},...]`, `[]` for a root
-- without rows. JSON_TABLE then reads every value of every row in one statement, where
-- setXmlFilas and fnXmlTexto cost several routine calls per value. The values are those
-- fnXmlTexto gives (when a row repeats an attribute, the first one: JSON_TABLE reads the first
-- of a repeated key). NULL when the text has any other form (child elements, an escaped
-- character, single quotes, anything between rows, another root at the end): the caller then
-- reads it with setXmlFilas and fnXmlTexto. Handled as bytes, as fnXmlFilasJson.
CREATE OR REPLACE FUNCTION fnXmlAtributosJson(pXml LONGTEXT, pElemento VARCHAR(64)) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vXml LONGBLOB DEFAULT CONVERT(IFNULL(pXml, '') USING binary);
  DECLARE vNombre VARCHAR(40) DEFAULT '[A-Za-z_][A-Za-z0-9_]*';
  DECLARE vRaiz INT;
  IF pElemento IS NULL OR pElemento NOT REGEXP '^[A-Za-z_][A-Za-z0-9_]*$' THEN
    RETURN NULL;
  END IF;
  IF NOT vXml REGEXP CONCAT('^<(', vNombre, ')>(?:<', pElemento, '(?:[ \\t\\r\\n]++', vNombre,
                            '="[^"&<>\\x00-\\x1f]*+")*+[ \\t\\r\\n]*+/>)*+</\\1>$') THEN
    RETURN NULL;
  END IF;
  SET vRaiz = LOCATE('>', vXml);
  SET vXml = SUBSTRING(vXml, vRaiz + 1, LENGTH(vXml) - 2 * vRaiz - 1);
  IF vXml = '' THEN
    RETURN '[]';
  END IF;
  -- Backslashes of the values escaped (names hold none); then each attribute, read whole from
  -- its leading blank to its closing quote, so that a value is never read as a name; then each
  -- row's start and end ("<" and ">" are in no value).
  SET vXml = REGEXP_REPLACE(vXml, '\\\\', '\\\\\\\\');
  SET vXml = REGEXP_REPLACE(vXml, CONCAT('[ \\t\\r\\n]++(', vNombre, ')="([^"]*+)"'), ',"\\1":"\\2"');
  SET vXml = REGEXP_REPLACE(vXml, CONCAT('<', pElemento, ',?'), '{');
  SET vXml = REGEXP_REPLACE(vXml, '[ \\t\\r\\n]*+/>', '},');
  RETURN CONVERT(CONCAT('[', LEFT(vXml, LENGTH(vXml) - 1), ']') USING utf8mb4);
END$$

-- Value of attribute pNombre of the fragment's element, unescaped; NULL when the element has no
-- such attribute. When a writer repeats an attribute, the first one counts. A fragment that is
-- not well-formed XML signals an error.
CREATE OR REPLACE FUNCTION fnXmlAtributo(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vValor LONGTEXT DEFAULT ExtractValue(pFila, CONCAT('/*/attribute::', pNombre, '[1]'));
  IF vValor IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Texto XML mal formado';
  END IF;
  IF vValor = '' AND ExtractValue(pFila, CONCAT('count(/*/@', pNombre, ')')) = '0' THEN
    RETURN NULL;
  END IF;
  RETURN fnXmlDesescapar(vValor);
END$$

-- Character data of the child element pNombre of the fragment's element: the contents of its
-- CDATA sections as they stand, or its text unescaped (the first such child when there are
-- several). NULL when there is no such child.
CREATE OR REPLACE FUNCTION fnXmlElemento(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vValor LONGTEXT DEFAULT ExtractValue(pFila, CONCAT('/*/', pNombre, '[1]'));
  DECLARE vAbre INT;
  IF vValor IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Texto XML mal formado';
  END IF;
  IF vValor = '' THEN
    IF ExtractValue(pFila, CONCAT('count(/*/', pNombre, ')')) = '0' THEN
      RETURN NULL;
    END IF;
    RETURN '';
  END IF;
  -- ExtractValue gives CDATA contents as they are and escaped text still escaped.
  SET vAbre = LOCATE(CAST(CONCAT('<', pNombre, '>') AS BINARY), CAST(pFila AS BINARY));
  IF vAbre > 0 AND SUBSTRING(CAST(pFila AS BINARY), vAbre + LENGTH(pNombre) + 2, 9) = '<![CDATA[' THEN
    RETURN vValor;
  END IF;
  RETURN fnXmlDesescapar(vValor);
END$$

-- A value of a row, whichever way the list writes it: the child element pNombre when the row
-- has one (attribute values cannot hold "<", so the test is exact), else the attribute.
CREATE OR REPLACE FUNCTION fnXmlTexto(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  IF CAST(pFila AS BINARY) REGEXP CONCAT('<', pNombre, '[ \t\r\n/>]') THEN
    RETURN fnXmlElemento(pFila, pNombre);
  END IF;
  RETURN fnXmlAtributo(pFila, pNombre);
END$$

-- A whole number: NULL when the value is missing or blank; an error when it is not a number.
CREATE OR REPLACE FUNCTION fnXmlEntero(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS BIGINT
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vTexto VARCHAR(200) DEFAULT TRIM(fnXmlTexto(pFila, pNombre));
  DECLARE vMensaje VARCHAR(300);
  IF vTexto IS NULL OR vTexto = '' THEN
    RETURN NULL;
  END IF;
  IF vTexto NOT REGEXP '^[-+]?[0-9]+$' THEN
    SET vMensaje = CONCAT('Valor entero inválido en ', pNombre, ': ', LEFT(vTexto, 60));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;
  RETURN CAST(vTexto AS SIGNED);
END$$

-- An amount or quantity written with a decimal point: NULL when missing or blank; an error
-- when it is not a number. Values carry at most four decimals (currency precision).
CREATE OR REPLACE FUNCTION fnXmlDecimal(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vTexto VARCHAR(200) DEFAULT TRIM(fnXmlTexto(pFila, pNombre));
  DECLARE vMensaje VARCHAR(300);
  IF vTexto IS NULL OR vTexto = '' THEN
    RETURN NULL;
  END IF;
  IF vTexto NOT REGEXP '^[-+]?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][-+]?[0-9]+)?$' THEN
    SET vMensaje = CONCAT('Valor numérico inválido en ', pNombre, ': ', LEFT(vTexto, 60));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;
  RETURN CAST(vTexto AS DECIMAL(19,4));
END$$

-- A date written "yyyymmdd" (the program's date argument), "yyyy-mm-dd" or "dd/mm/yyyy" (a
-- date copied from a grid): NULL when missing or blank; an error when it is not a valid date.
CREATE OR REPLACE FUNCTION fnXmlFecha(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS DATE
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vTexto VARCHAR(200) DEFAULT TRIM(fnXmlTexto(pFila, pNombre));
  DECLARE vAnio INT DEFAULT NULL;
  DECLARE vMes INT;
  DECLARE vDia INT;
  DECLARE vMensaje VARCHAR(300);
  IF vTexto IS NULL OR vTexto = '' THEN
    RETURN NULL;
  END IF;
  IF vTexto REGEXP '^[0-9]{8}$' THEN
    SET vAnio = LEFT(vTexto, 4), vMes = SUBSTRING(vTexto, 5, 2), vDia = RIGHT(vTexto, 2);
  ELSEIF vTexto REGEXP '^[0-9]{4}-[0-9]{1,2}-[0-9]{1,2}$' THEN
    SET vAnio = SUBSTRING_INDEX(vTexto, '-', 1), vMes = SUBSTRING_INDEX(SUBSTRING_INDEX(vTexto, '-', 2), '-', -1),
        vDia = SUBSTRING_INDEX(vTexto, '-', -1);
  ELSEIF vTexto REGEXP '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$' THEN
    SET vDia = SUBSTRING_INDEX(vTexto, '/', 1), vMes = SUBSTRING_INDEX(SUBSTRING_INDEX(vTexto, '/', 2), '/', -1),
        vAnio = SUBSTRING_INDEX(vTexto, '/', -1);
  END IF;
  IF vAnio IS NULL OR vAnio < 1000 OR vMes NOT BETWEEN 1 AND 12 OR vDia < 1
     OR vDia > DAY(LAST_DAY(MAKEDATE(vAnio, 1) + INTERVAL (vMes - 1) MONTH)) THEN
    SET vMensaje = CONCAT('Fecha inválida en ', pNombre, ': ', LEFT(vTexto, 60));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;
  RETURN MAKEDATE(vAnio, 1) + INTERVAL (vMes - 1) MONTH + INTERVAL (vDia - 1) DAY;
END$$
DELIMITER ;
