<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">
<html lang="pl">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1250">
<title>Formularz kontaktowy</title>
<meta name="author" content="Imię i nazwisko autora">
<meta name="description" content="Napisz do nas">
</head>
<body>
<h1>Napisz do nas</h1>
<form action="wyslij.php" method="post">
<table border="0" cellspacing="0" cellpadding="4">
  <tr>
    <td><label for="imie">Imię i nazwisko:</label></td>
    <td><input type="text" name="imie" id="imie" size="40"></td>
  </tr>
  <tr>
    <td><label for="email">Adres e-mail:</label></td>
    <td><input type="text" name="email" id="email" size="40"></td>
  </tr>
  <tr>
    <td valign="top"><label for="wiadomosc">Wiadomość:</label></td>
    <td><textarea name="wiadomosc" id="wiadomosc" rows="8" cols="40"></textarea></td>
  </tr>
  <tr>
    <td></td>
    <td><input type="submit" value="Wyślij"> <input type="reset" value="Wyczyść"></td>
  </tr>
</table>
</form>
</body>
</html>
