<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Directory not found.
Please verify the correct directory name was given.</translation>
    </message>
</context>
<context>
    <name>ribnest</name>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>SVGファイル出力</source>
        <translation>Export SVG</translation>
    </message>
    <message>
        <source>データ貼り付け</source>
        <translation>Paste the data</translation>
    </message>
    <message>
        <source>X座標最大値</source>
        <translation>Root chord</translation>
    </message>
    <message>
        <source>X座標</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y座標</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>フォルム</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>前縁カット</source>
        <translation>LE cut</translation>
    </message>
    <message>
        <source>スパー1</source>
        <translation>Spar 1</translation>
    </message>
    <message>
        <source>前部上プランク</source>
        <translation>Top LE sheet</translation>
    </message>
    <message>
        <source>エルロンカットライン</source>
        <translation>Aileron cut line</translation>
    </message>
    <message>
        <source>スパー2</source>
        <translation>Spar 2</translation>
    </message>
    <message>
        <source>スパー3</source>
        <translation>Spar 3</translation>
    </message>
    <message>
        <source>後部プランク</source>
        <translation>Rear sheeting</translation>
    </message>
    <message>
        <source>前部下プランク</source>
        <translation>Bottom sheet</translation>
    </message>
    <message>
        <source>スパー4</source>
        <translation>Spar 4</translation>
    </message>
    <message>
        <source>再描画</source>
        <translation>Redraw</translation>
    </message>
    <message>
        <source>最小値</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>個数</source>
        <translation>Ribs</translation>
    </message>
    <message>
        <source>エルロン部分プランク</source>
        <translation>Aileron sheeting</translation>
    </message>
    <message>
        <source>再描画してからデータを出力してください。</source>
        <translation>Redraw before you write out the data.</translation>
    </message>
    <message>
        <source>細かい部分はsvgエデッタで編集してください。</source>
        <translation>Edit the fine details in an SVG editor,</translation>
    </message>
    <message>
        <source>またはsvgをdxfに変換してCADで編集してください。</source>
        <translation>or convert the SVG to DXF and edit it in CAD.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>座標が大きすぎます。</source>
        <translation>The coordinates are too large.</translation>
    </message>
    <message>
        <source>リブをシートに配置しています…</source>
        <translation>Laying the ribs out on sheets…</translation>
    </message>
    <message>
        <source>シートへの配置を中止しました。シートのファイルは出力していません。</source>
        <translation>The layout on sheets was stopped. No sheet files were written.</translation>
    </message>
    <message>
        <source>型紙（PDF）も出力していません。</source>
        <translation>No printed template (PDF) was written either.</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>翼端の翼弦長(X最小値)は，X座標最大値より小さくしてください。</source>
        <translation>Make the tip chord (Tip) no larger than the root chord (Root chord).</translation>
    </message>
    <message>
        <source>リブの数を入力してください。（15以下）</source>
        <translation>Enter the number of ribs (15 at most).</translation>
    </message>
    <message>
        <source>リブの数を15以下にしてください。</source>
        <translation>Make the number of ribs 15 or fewer.</translation>
    </message>
    <message>
        <source>svgファイルの出力が終了しました。</source>
        <translation>The SVG files have been written.</translation>
    </message>
    <message>
        <source>リブが薄いため番号を付けませんでした。</source>
        <translation>The rib is too thin for its number and has none.</translation>
    </message>
    <message>
        <source>翼型ファイルを開けません。</source>
        <translation>Cannot open the airfoil file.</translation>
    </message>
    <message>
        <source>翼型ファイルを開く</source>
        <translation>Open Airfoil File</translation>
    </message>
    <message>
        <source>翼型ファイル (*.dat *.txt);;すべてのファイル (*)</source>
        <translation>Airfoil files (*.dat *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>翼型ファイルを開く(&amp;O)...</source>
        <translation>&amp;Open airfoil file...</translation>
    </message>
    <message>
        <source>NACA翼型(&amp;N)...</source>
        <translation>&amp;NACA section...</translation>
    </message>
    <message>
        <source>内蔵翼型に戻す(&amp;B)</source>
        <translation>&amp;Back to the built-in airfoil</translation>
    </message>
    <message>
        <source>NACA翼型</source>
        <translation>NACA Section</translation>
    </message>
    <message>
        <source>後縁を閉じる(&amp;T)</source>
        <translation>Close the &amp;trailing edge</translation>
    </message>
    <message>
        <source>NACA番号(&amp;C):</source>
        <translation>NACA &amp;code:</translation>
    </message>
    <message>
        <source>片面の点数(&amp;P):</source>
        <translation>&amp;Points per surface:</translation>
    </message>
    <message>
        <source>%1を出力しました。</source>
        <translation>Written:
%1</translation>
    </message>
    <message>
        <source>%1を出力できませんでした。</source>
        <translation>%1 could not be written.</translation>
    </message>
    <message>
        <source>%1: 座標が大きすぎます。</source>
        <translation>%1: the coordinates are too large.</translation>
    </message>
    <message>
        <source>%1: リブが薄いため番号を付けませんでした。</source>
        <translation>%1: the rib is too thin for its number and has none.</translation>
    </message>
    <message>
        <source>%1 のリブ（%2 x %3 mm）は %4 mm のシートに、間隔 %5 mm では収まりません。</source>
        <translation>The rib of %1 (%2 x %3 mm) does not fit on a sheet of %4 mm with a gap of %5 mm.</translation>
    </message>
    <message>
        <source>リブ %1 枚をシート %2 枚（%3 mm）に配置しました。シートの面積の %4 を使っています。</source>
        <translation>Ribs laid out: %1, on sheets: %2 (%3 mm). They use %4 of the sheets&apos; area.</translation>
    </message>
    <message>
        <source>%1を出力しましたが，フォルダーの内容をディスクに確定できませんでした。</source>
        <translation>%1 was written, but the folder could not be flushed to the disk.</translation>
    </message>
    <message>
        <source>点は %1 行目で終わり，始点から翼弦長の %2 倍離れています。翼型の一部しか読み込めていない可能性があります。</source>
        <translation>The points end at line %1, %2 times the chord away from where they began. Only a part of the airfoil may have been read.</translation>
    </message>
    <message>
        <source>以前の出力の残り（今回は出力しないファイル）を削除しました。</source>
        <translation>Removed what an earlier export left (files this one does not write):</translation>
    </message>
    <message>
        <source>%1を削除できませんでした。</source>
        <translation>%1 could not be removed.</translation>
    </message>
    <message>
        <source>肉抜き穴で重さを %1 減らしました。</source>
        <translation>The lightening holes take %1 off the weight.</translation>
    </message>
    <message>
        <source>警告 %1: リブが切れて二つになります。</source>
        <translation>Warning, %1: the rib is cut in two.</translation>
    </message>
    <message>
        <source>警告 %1: エルロン部分が切れて二つになります。</source>
        <translation>Warning, %1: the aileron part is cut in two.</translation>
    </message>
    <message>
        <source>警告 %1: リブの残りの木材が薄すぎます。</source>
        <translation>Warning, %1: the wood left of the rib is too thin.</translation>
    </message>
    <message>
        <source>警告 %1: エルロン部分の残りの木材が薄すぎます。</source>
        <translation>Warning, %1: the wood left of the aileron part is too thin.</translation>
    </message>
    <message>
        <source>リブ %1 枚の部品 %2 個をシート %3 枚（%4 mm）に配置しました。シートの面積の %5 を使っています。</source>
        <translation>Laid out: %2 parts of %1 ribs, on sheets: %3 (%4 mm). They use %5 of the sheets&apos; area.</translation>
    </message>
    <message>
        <source>警告 %1: リブに0.5 mmより細い木片が残ります。</source>
        <translation>Warning, %1: the rib keeps a sliver of wood narrower than 0.5 mm.</translation>
    </message>
    <message>
        <source>警告 %1: エルロン部分に0.5 mmより細い木片が残ります。</source>
        <translation>Warning, %1: the aileron part keeps a sliver of wood narrower than 0.5 mm.</translation>
    </message>
    <message>
        <source>警告 %1: リブの治具タブを付けられませんでした。</source>
        <translation>Warning, %1: the rib&apos;s jig tab could not be joined to it and is left out.</translation>
    </message>
    <message>
        <source>警告 %1: エルロン部分の治具タブを付けられませんでした。</source>
        <translation>Warning, %1: the aileron part&apos;s jig tab could not be joined to it and is left out.</translation>
    </message>
    <message>
        <source>警告 %1: リブの穴は周りの木材が最小の厚さに足りないので開けませんでした。</source>
        <translation>Warning, %1: the rib&apos;s hole would leave less than the least web of wood round it and is left out.</translation>
    </message>
    <message>
        <source>警告 %1: エルロン部分の穴は周りの木材が最小の厚さに足りないので開けませんでした。</source>
        <translation>Warning, %1: the aileron part&apos;s hole would leave less than the least web of wood round it and is left out.</translation>
    </message>
</context>
<context>
    <name>ribnest::FreeSparsDialog</name>
    <message>
        <source>スパーの追加</source>
        <translation>Add Spars</translation>
    </message>
    <message>
        <source>スパー1～4のほかに、好きな位置と大きさのスパーを8本まで追加します。
位置は前縁からの翼弦の割合(%)か距離(mm)で、切り欠きの前側の位置です。
追加したスパーはエルロンカットラインがなくても描きます（プランクで深くはなりません）。</source>
        <translation>Besides spars 1 to 4, up to eight spars of any place and size.
The place is the front of the notch: a share of the chord (%) or a distance (mm) from the nose.
These spars are drawn without an aileron cut line too (planking does not deepen them).</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>深さ</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>面</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>行を追加(&amp;A)</source>
        <translation>&amp;Add row</translation>
    </message>
    <message>
        <source>行を削除(&amp;D)</source>
        <translation>&amp;Delete row</translation>
    </message>
    <message>
        <source>上面</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>下面</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>%1行目のスパー：%2</source>
        <translation>The spar in row %1: %2</translation>
    </message>
</context>
<context>
    <name>ribnest::MainForm</name>
    <message>
        <source>コピー(&amp;Y)</source>
        <translation>Cop&amp;y</translation>
    </message>
    <message>
        <source>出力形式(&amp;F)...</source>
        <translation>Output &amp;formats...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>中止しています…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>スパーの追加(&amp;S)...</source>
        <translation>Add &amp;spars...</translation>
    </message>
    <message>
        <source>翼全体の設計(&amp;W)...</source>
        <translation>Whole wing design(&amp;W)...</translation>
    </message>
    <message>
        <source>内蔵翼型</source>
        <translation>built-in airfoil</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>pasted</translation>
    </message>
</context>
<context>
    <name>ribnest::OutputFormatsDialog</name>
    <message>
        <source>出力形式</source>
        <translation>Output Formats</translation>
    </message>
    <message>
        <source>「SVGファイル出力」で、各リブのSVGファイルと同じ名前で
次のファイルも出力します。</source>
        <translation>&quot;Export SVG&quot; also writes these files, under the name of
each rib&apos;s SVG file.</translation>
    </message>
    <message>
        <source>DXFファイル (.dxf)</source>
        <translation>DXF file (.dxf)</translation>
    </message>
    <message>
        <source>実寸SVGファイル (.mm.svg)</source>
        <translation>True-scale SVG file (.mm.svg)</translation>
    </message>
    <message>
        <source>リブ番号を入れる</source>
        <translation>Number the ribs</translation>
    </message>
    <message>
        <source>実寸SVGの線の太さ:</source>
        <translation>Line width of the true-scale SVG:</translation>
    </message>
    <message>
        <source>全リブをまとめて、次のファイルも出力します。</source>
        <translation>And these files for all the ribs together:</translation>
    </message>
    <message>
        <source>シートに並べる (-sheet-1.dxf, -sheet-1.svg, ...)</source>
        <translation>Lay the ribs out on sheets (-sheet-1.dxf, -sheet-1.svg, ...)</translation>
    </message>
    <message>
        <source>1:1の型紙を出力する (-print.pdf)</source>
        <translation>Print a 1:1 template (-print.pdf)</translation>
    </message>
    <message>
        <source>シートの大きさ (mm):</source>
        <translation>Sheet size (mm):</translation>
    </message>
    <message>
        <source>リブの間隔:</source>
        <translation>Gap between ribs:</translation>
    </message>
    <message>
        <source>用紙:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>部品として出力（閉じた輪郭、開いた切り欠き）</source>
        <translation>Write parts (closed outlines, open notches)</translation>
    </message>
    <message>
        <source>プランクの下はプランクの線で切る</source>
        <translation>Under the planking, cut along its line</translation>
    </message>
    <message>
        <source>肉抜き穴を開ける</source>
        <translation>Cut lightening holes</translation>
    </message>
    <message>
        <source>穴の周りの幅:</source>
        <translation>Wood around the holes:</translation>
    </message>
    <message>
        <source>レーザーの切り幅:</source>
        <translation>Laser kerf:</translation>
    </message>
    <message>
        <source>プランク（シート）は、リブの図と出力の両方に使います。</source>
        <translation>The sheet planking, in the rib&apos;s picture and in every file:</translation>
    </message>
    <message>
        <source>プランクの厚さ:</source>
        <translation>Sheet thickness:</translation>
    </message>
    <message>
        <source>前縁側プランクの終わり:</source>
        <translation>Front sheets end at:</translation>
    </message>
</context>
<context>
    <name>ribnest::RibAdditionsFields</name>
    <message>
        <source>丸穴</source>
        <translation>Round holes</translation>
    </message>
    <message>
        <source>位置:直径[@高さ] をコンマで区切って。高さは下面からの局所の厚さの割合（既定 50%）</source>
        <translation>Place:DIAMETER[@HEIGHT], separated by commas; the height a share of the local depth up from the lower skin (50% unless given)</translation>
    </message>
    <message>
        <source>なし（例 30%:8, 60%:4@30%）</source>
        <translation>None (e.g. 30%:8, 60%:4@30%)</translation>
    </message>
    <message>
        <source>切り欠き</source>
        <translation>Cut-outs</translation>
    </message>
    <message>
        <source>位置:幅x高さ[@高さ][:r半径] をコンマで区切って。角の半径は既定 1 mm</source>
        <translation>Place:WIDTHxHEIGHT[@HEIGHT][:rRADIUS], separated by commas; the corners&apos; radius 1 mm unless given</translation>
    </message>
    <message>
        <source>なし（例 45%:20x12@40%:r2）</source>
        <translation>None (e.g. 45%:20x12@40%:r2)</translation>
    </message>
    <message>
        <source>前縁材 (mm)</source>
        <translation>LE stock (mm)</translation>
    </message>
    <message>
        <source>前縁カットで前縁材を受ける溝: 幅x高さ、または正方形の辺</source>
        <translation>A notch at the leading-edge cut that takes a leading-edge strip: WIDTHxHEIGHT, or a square&apos;s side</translation>
    </message>
    <message>
        <source>なし（例 5x5）</source>
        <translation>None (e.g. 5x5)</translation>
    </message>
    <message>
        <source>後縁材 (mm)</source>
        <translation>TE stock (mm)</translation>
    </message>
    <message>
        <source>後縁から幅の所でリブを終え、高さの溝で後縁材を受ける: 幅x高さ（エルロン部分はなし）</source>
        <translation>The rib ends WIDTH before the trailing edge, with a slot HEIGHT high for a trailing-edge strip: WIDTHxHEIGHT (no aileron part)</translation>
    </message>
    <message>
        <source>なし（例 15x4）</source>
        <translation>None (e.g. 15x4)</translation>
    </message>
</context>
<context>
    <name>ribnest::WingWindow</name>
    <message>
        <source>各ベイのリブの間のハーフリブ（前縁カットから最初のスパーノッチまで）</source>
        <translation>Half ribs between the ribs of each bay (from the leading-edge cut to the first spar notch)</translation>
    </message>
    <message>
        <source>最初のノッチの前壁</source>
        <translation>First notch's front wall</translation>
    </message>
    <message>
        <source>ノーズリブの終わり: 翼弦の割合か前縁からの mm（例 30%, 62mm）</source>
        <translation>Where the nose ribs end: a share of the chord or mm from the leading edge (e.g. 30%, 62mm)</translation>
    </message>
    <message>
        <source>終わり</source>
        <translation>Ends at</translation>
    </message>
    <message>
        <source>ノーズリブ（ベイごと）</source>
        <translation>Nose ribs (per bay)</translation>
    </message>
    <message>
        <source>ノーズリブ %1: 翼弦 %2 mm、位置 %3 mm、%4 mm まで</source>
        <translation>Nose rib %1: chord %2 mm, at %3 mm, to %4 mm</translation>
    </message>
    <message>
        <source>ノーズリブ %1: 終わりが前縁カットより前かリブの外にあり、作られません</source>
        <translation>Nose rib %1: its end lies ahead of the leading-edge cut or off the rib; it is not made</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>XFLR5 読み込み(&amp;I)...</source>
        <translation>&amp;Import XFLR5...</translation>
    </message>
    <message>
        <source>出力(&amp;E)...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>図面:</source>
        <translation>Plan:</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>.dat ファイル、&quot;naca 2412&quot; または &quot;built-in&quot;</source>
        <translation>A .dat file, &quot;naca 2412&quot; or &quot;built-in&quot;</translation>
    </message>
    <message>
        <source>翼型ファイルを開く</source>
        <translation>Open an airfoil file</translation>
    </message>
    <message>
        <source>翼型ファイル (*.dat *.txt);;すべてのファイル (*)</source>
        <translation>Airfoil files (*.dat *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>翼根の翼型</source>
        <translation>Root airfoil</translation>
    </message>
    <message>
        <source>翼根の翼弦 (mm)</source>
        <translation>Root chord (mm)</translation>
    </message>
    <message>
        <source>左右両翼（リブは L と R の2枚ずつ）</source>
        <translation>Both halves (each rib twice, L and R)</translation>
    </message>
    <message>
        <source>パネル（翼根から翼端へ）</source>
        <translation>Panels (from root to tip)</translation>
    </message>
    <message>
        <source>スパン (mm)</source>
        <translation>Span (mm)</translation>
    </message>
    <message>
        <source>リブ数</source>
        <translation>Ribs</translation>
    </message>
    <message>
        <source>翼端翼弦 (mm)</source>
        <translation>Tip chord (mm)</translation>
    </message>
    <message>
        <source>後退 (mm)</source>
        <translation>Sweep (mm)</translation>
    </message>
    <message>
        <source>ねじり下げ (°)</source>
        <translation>Washout (°)</translation>
    </message>
    <message>
        <source>翼端の翼型</source>
        <translation>Tip airfoil</translation>
    </message>
    <message>
        <source>パネルの翼根リブの後のリブの数</source>
        <translation>The ribs after the panel&apos;s root rib</translation>
    </message>
    <message>
        <source>パネル追加</source>
        <translation>Add a panel</translation>
    </message>
    <message>
        <source>最後のパネルを削除</source>
        <translation>Remove the last panel</translation>
    </message>
    <message>
        <source>リブの設定（全パネル共通。パネル独自の値はそのまま）</source>
        <translation>Rib settings (for all panels; a panel&apos;s own values stay)</translation>
    </message>
    <message>
        <source>前縁カット (mm)</source>
        <translation>Leading-edge cut (mm)</translation>
    </message>
    <message>
        <source>エルロンカットライン (mm)</source>
        <translation>Aileron cut (mm)</translation>
    </message>
    <message>
        <source>スパー1〜4</source>
        <translation>Spars 1 to 4</translation>
    </message>
    <message>
        <source>位置:幅x深さ[:lower] をコンマで区切って（例 30%:5x5, 65%:3x3:lower）</source>
        <translation>Place:WIDTHxDEPTH[:lower], separated by commas (e.g. 30%:5x5, 65%:3x3:lower)</translation>
    </message>
    <message>
        <source>自由なスパー</source>
        <translation>Further spars</translation>
    </message>
    <message>
        <source>エルロン部分プランク</source>
        <translation>Aileron sheeting</translation>
    </message>
    <message>
        <source>前部上プランク</source>
        <translation>Top LE sheet</translation>
    </message>
    <message>
        <source>後部プランク</source>
        <translation>Rear sheeting</translation>
    </message>
    <message>
        <source>前部下プランク</source>
        <translation>Bottom sheet</translation>
    </message>
    <message>
        <source>ノッチ下の最小の厚み (mm)</source>
        <translation>Least wood under a notch (mm)</translation>
    </message>
    <message>
        <source>リブの厚さ（図面） (mm)</source>
        <translation>Rib thickness on the plan (mm)</translation>
    </message>
    <message>
        <source>ジグタブ</source>
        <translation>Jig tabs</translation>
    </message>
    <message>
        <source>タブの位置を1つ以上</source>
        <translation>At least one tab place</translation>
    </message>
    <message>
        <source>タブの位置</source>
        <translation>Tab places</translation>
    </message>
    <message>
        <source>タブの幅 (mm)</source>
        <translation>Tab width (mm)</translation>
    </message>
    <message>
        <source>工作板からの高さ (mm)</source>
        <translation>Height above the board (mm)</translation>
    </message>
    <message>
        <source>平面形（片翼、上から）: リブをクリックして選ぶ</source>
        <translation>Planform (one half, from above): click a rib to choose it</translation>
    </message>
    <message>
        <source>リブ:</source>
        <translation>Rib:</translation>
    </message>
    <message>
        <source>翼根と同じ</source>
        <translation>As the root</translation>
    </message>
    <message>
        <source>リブ %1: 翼弦 %2 mm、位置 %3 mm、ねじり下げ %4°</source>
        <translation>Rib %1: chord %2 mm, at %3 mm, washout %4°</translation>
    </message>
    <message>
        <source>（ノッチ下の木が薄い所があります）</source>
        <translation>(thin wood under a notch)</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>翼のプロジェクトを開けません。

%1</source>
        <translation>The wing project cannot be opened.

%1</translation>
    </message>
    <message>
        <source>XFLR5 のファイルを読めません。

%1</source>
        <translation>The XFLR5 file cannot be read.

%1</translation>
    </message>
    <message>
        <source>XFLR5 読み込み</source>
        <translation>Import XFLR5</translation>
    </message>
    <message>
        <source>保存できません。

%1
%2</source>
        <translation>Cannot save.

%1
%2</translation>
    </message>
    <message>
        <source>翼のプロジェクトを開く</source>
        <translation>Open a wing project</translation>
    </message>
    <message>
        <source>翼のプロジェクト (*.toml)</source>
        <translation>Wing projects (*.toml)</translation>
    </message>
    <message>
        <source>XFLR5 の機体を読み込む</source>
        <translation>Import an XFLR5 plane</translation>
    </message>
    <message>
        <source>XFLR5 の XML (*.xml)</source>
        <translation>XFLR5 XML (*.xml)</translation>
    </message>
    <message>
        <source>翼のプロジェクトを保存</source>
        <translation>Save the wing project</translation>
    </message>
    <message>
        <source>出力するファイルのベース名</source>
        <translation>Base name of the files to write</translation>
    </message>
    <message>
        <source>翼のリブとファイルを作っています…</source>
        <translation>Making the wing&apos;s ribs and files…</translation>
    </message>
    <message>
        <source>出力できません。

%1</source>
        <translation>Cannot write the files.

%1</translation>
    </message>
    <message>
        <source>中止しました。ファイルは出力していません。</source>
        <translation>Stopped. No file was written.</translation>
    </message>
    <message>
        <source>%1 個のファイルを出力しました。</source>
        <translation>%1 files written.</translation>
    </message>
    <message>
        <source>
リブ %1 枚をシート %2 枚に配置しました。</source>
        <translation>
%1 ribs laid out on %2 sheets.</translation>
    </message>
    <message>
        <source>

書き込めないファイルがあります。
%1</source>
        <translation>

Some files could not be written.
%1</translation>
    </message>
    <message>
        <source>%1 個のファイルを出力しましたが，フォルダーの内容をディスクに確定できませんでした。
%2
%3</source>
        <translation>%1 files were written, but their folder could not be flushed to the disk.
%2
%3</translation>
    </message>
    <message>
        <source>翼全体の設計</source>
        <translation>Whole wing design</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>「%1」の変更を保存しますか？</source>
        <translation>Save the changes to “%1”?</translation>
    </message>
    <message>
        <source>保存しないと、変更は失われます。</source>
        <translation>If you do not save them, the changes are lost.</translation>
    </message>
    <message>
        <source>破棄(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>翼のプロジェクトが見つかりません。
%1

最近使ったプロジェクトの一覧から外しました。</source>
        <translation>The wing project cannot be found.
%1

It has been taken off the list of recent projects.</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>最近使ったプロジェクト(&amp;R)</source>
        <translation>Open &amp;recent</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>
リブ %1 枚の部品 %2 個をシート %3 枚に配置しました。</source>
        <translation>
%2 parts of %1 ribs laid out on %3 sheets.</translation>
    </message>
    <message>
        <source>パネル %1 のリブの設定</source>
        <translation>Rib settings of panel %1</translation>
    </message>
    <message>
        <source>リブ設定</source>
        <translation>Rib settings</translation>
    </message>
    <message>
        <source>パネルは %1 枚までです。</source>
        <translation>A wing takes at most %1 panels.</translation>
    </message>
    <message>
        <source>出力（プロジェクトに保存）</source>
        <translation>Output (kept in the project)</translation>
    </message>
    <message>
        <source>実寸 SVG</source>
        <translation>True-scale SVG</translation>
    </message>
    <message>
        <source>部品</source>
        <translation>Parts</translation>
    </message>
    <message>
        <source>プランク分小さく</source>
        <translation>Inset planking</translation>
    </message>
    <message>
        <source>肉抜き穴</source>
        <translation>Lightening holes</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>穴の周り (mm)</source>
        <translation>Hole web (mm)</translation>
    </message>
    <message>
        <source>カーフ (mm)</source>
        <translation>Kerf (mm)</translation>
    </message>
    <message>
        <source>なし（例 80x600）</source>
        <translation>None (e.g. 80x600)</translation>
    </message>
    <message>
        <source>間隔 (mm)</source>
        <translation>Gap (mm)</translation>
    </message>
    <message>
        <source>シート (mm)</source>
        <translation>Sheets (mm)</translation>
    </message>
    <message>
        <source>型紙:</source>
        <translation>Template:</translation>
    </message>
    <message>
        <source>独自...</source>
        <translation>Own...</translation>
    </message>
    <message>
        <source>共通...</source>
        <translation>Common...</translation>
    </message>
    <message>
        <source>メモリーが足りません。</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message>
        <source>処理を続けられませんでした。

%1</source>
        <translation>This could not be done.

%1</translation>
    </message>
    <message>
        <source>処理を続けられませんでした。</source>
        <translation>This could not be done.</translation>
    </message>
    <message>
        <source>%1 はすでにあります。置き換えますか？</source>
        <translation>%1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>中止しましたが，次のファイルは出力しました:</source>
        <translation>Stopped; these files were written:</translation>
    </message>
    <message>
        <source>リブが薄いため番号を付けませんでした。</source>
        <translation>The rib is too thin for its number and has none.</translation>
    </message>
    <message>
        <source>

新しい設計のファイル:</source>
        <translation>

Files of the new design:</translation>
    </message>
    <message>
        <source>

以前のままのファイル:</source>
        <translation>

Files as they were:</translation>
    </message>
    <message>
        <source>G-code（[foam] のカッター）</source>
        <translation>G-code ([foam] cutter)</translation>
    </message>
    <message>
        <source>手で切る型紙</source>
        <translation>Templates to cut by hand</translation>
    </message>
    <message>
        <source>フォームコア:</source>
        <translation>Foam cores:</translation>
    </message>
    <message>
        <source>フォームコア %1: 根元面（青）と翼端面（赤）、左右のタワー（破線）</source>
        <translation>Foam core %1: root face (blue) and tip face (red), the left and right towers (dashed)</translation>
    </message>
    <message>
        <source>フォームコア %1: 根元面（青）と翼端面（赤）、タワーは [foam] の表から</source>
        <translation>Foam core %1: root face (blue) and tip face (red); the towers come with a [foam] table</translation>
    </message>
    <message>
        <source>AVL 読み込み(&amp;A)...</source>
        <translation>Import &amp;AVL...</translation>
    </message>
    <message>
        <source>翼型のファイル（名前.dat）があるフォルダーを選ぶと、そこも探して読み込み直します。</source>
        <translation>Choose the folder that holds the foils&apos; files (NAME.dat): it is searched as well and the plane is read again.</translation>
    </message>
    <message>
        <source>フォルダーを選ぶ(&amp;F)...</source>
        <translation>Choose a &amp;folder...</translation>
    </message>
    <message>
        <source>翼型のフォルダーを選ぶ</source>
        <translation>Choose the foils&apos; folder</translation>
    </message>
    <message>
        <source>AVL のファイルを読めません。

%1</source>
        <translation>The AVL file cannot be read.

%1</translation>
    </message>
    <message>
        <source>AVL 読み込み</source>
        <translation>Import AVL</translation>
    </message>
    <message>
        <source>出力できません。

%1
%2</source>
        <translation>Cannot write the files.

%1
%2</translation>
    </message>
    <message>
        <source>

出力したファイル:
</source>
        <translation>

Files written:
</translation>
    </message>
    <message>
        <source>AVL の形状ファイルを読み込む</source>
        <translation>Import an AVL geometry file</translation>
    </message>
    <message>
        <source>AVL の形状ファイル (*.avl)</source>
        <translation>AVL geometry file (*.avl)</translation>
    </message>
    <message>
        <source>AVL の形状ファイルを出力</source>
        <translation>Export an AVL geometry file</translation>
    </message>
    <message>
        <source>XFLR5 の翼を出力</source>
        <translation>Export an XFLR5 wing</translation>
    </message>
    <message>
        <source>AVL 出力(&amp;V)...</source>
        <translation>Export A&amp;VL...</translation>
    </message>
    <message>
        <source>XFLR5 出力(&amp;X)...</source>
        <translation>Export &amp;XFLR5...</translation>
    </message>
    <message>
        <source>上反角 (°)</source>
        <translation>Dihedral (°)</translation>
    </message>
    <message>
        <source>内側のパネルに対して（最初のパネルは水平に対して）</source>
        <translation>Against the panel inside it (the first panel: against the level)</translation>
    </message>
    <message>
        <source>右翼</source>
        <translation>Right half</translation>
    </message>
    <message>
        <source>左翼</source>
        <translation>Left half</translation>
    </message>
    <message>
        <source>両翼</source>
        <translation>Both halves</translation>
    </message>
    <message>
        <source>左右両翼のときの図面に描く翼</source>
        <translation>The halves the plan draws of a wing with both halves</translation>
    </message>
    <message>
        <source>フォームカッター...</source>
        <translation>Foam cutter...</translation>
    </message>
    <message>
        <source>フォームカッター</source>
        <translation>Foam cutter</translation>
    </message>
    <message>
        <source>タワーの間隔 (mm)</source>
        <translation>Between the towers (mm)</translation>
    </message>
    <message>
        <source>左のタワーから翼根まで (mm)</source>
        <translation>Left tower to root (mm)</translation>
    </message>
    <message>
        <source>軸（左の横・縦、右の横・縦）</source>
        <translation>Axes (left across, up; right across, up)</translation>
    </message>
    <message>
        <source>送り (mm/min)</source>
        <translation>Feed (mm/min)</translation>
    </message>
    <message>
        <source>毎分の送り (G94)</source>
        <translation>Units per minute (G94)</translation>
    </message>
    <message>
        <source>逆時間 (G93)</source>
        <translation>Inverse time (G93)</translation>
    </message>
    <message>
        <source>送りの指定</source>
        <translation>Feed mode</translation>
    </message>
    <message>
        <source>面ごとの点の数</source>
        <translation>Points per surface</translation>
    </message>
    <message>
        <source>リードイン (mm)</source>
        <translation>Lead-in (mm)</translation>
    </message>
    <message>
        <source>タワーの移動範囲 (mm)</source>
        <translation>Towers' travel (mm)</translation>
    </message>
    <message>
        <source>リブ %1 独自の設定</source>
        <translation>Own settings of rib %1</translation>
    </message>
    <message>
        <source>値はプロジェクトファイルの書き方で。空欄はパネルの設定のまま。</source>
        <translation>Values as the project file writes them; empty: the panel&apos;s.</translation>
    </message>
    <message>
        <source>両翼 (%1)</source>
        <translation>Both halves (%1)</translation>
    </message>
    <message>
        <source>右翼のみ (%1)</source>
        <translation>Right half only (%1)</translation>
    </message>
    <message>
        <source>左翼のみ (%1)</source>
        <translation>Left half only (%1)</translation>
    </message>
    <message>
        <source>対象のリブ</source>
        <translation>Ribs</translation>
    </message>
    <message>
        <source>リブ %1 独自の設定(&amp;O)...</source>
        <translation>&amp;Own settings of rib %1...</translation>
    </message>
    <message>
        <source>リブ %1 独自の設定を削除(&amp;R)</source>
        <translation>&amp;Remove own settings of rib %1</translation>
    </message>
    <message>
        <source>（独自の設定あり）</source>
        <translation>(own settings)</translation>
    </message>
</context>
</TS>
