<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="tiles" tilewidth="64" tileheight="64" tilecount="40" columns="8">
 <image source="tiles.png" width="512" height="320"/>
 <tile id="0">
  <properties>
   <property name="piece" value="fruit 1"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="piece" value="fruit 2"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="piece" value="fruit 3"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="piece" value="fruit 4"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="piece" value="fruit 5"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="piece" value="fruit 6"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="piece" value="column remover 1"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="piece" value="column remover 2"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="piece" value="column remover 3"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="piece" value="column remover 4"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="piece" value="column remover 5"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="piece" value="column remover 6"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="piece" value="row remover 1"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="piece" value="row remover 2"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="piece" value="row remover 3"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="piece" value="row remover 4"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="piece" value="row remover 5"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="piece" value="row remover 6"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="piece" value="area bomb 1"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="piece" value="area bomb 2"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="piece" value="area bomb 3"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="piece" value="area bomb 4"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="piece" value="area bomb 5"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="piece" value="area bomb 6"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="piece" value="colour bomb"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="piece" value="board cell"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="piece" value="lock"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="piece" value="special normal"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="piece" value="glass 3 layers"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="piece" value="glass 2 layers"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="piece" value="glass 1 layer"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="piece" value="cloud 2 hits, diamond"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="piece" value="cloud, diamond"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="piece" value="cloud, empty"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="piece" value="stone 5"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="piece" value="stone 4"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="piece" value="stone 3"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="piece" value="stone 2"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="piece" value="stone 1"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="piece" value="nothing"/>
  </properties>
 </tile>
</tileset>
